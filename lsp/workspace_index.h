// WorkspaceIndex: the definitions in the .prg files of the workspace folders
// (any letter case of the extension, hidden folders passed over), scanned by
// the library on first use and kept current file by file as the editor saves
// or its file watcher reports. Files are read, never written.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "definitions.h"
#include "sim/host.h"
#include "sim/user_file.h"

namespace lsp {

// Past these, files are left out (and the log says so).
inline constexpr size_t kMaxIndexedFiles = 20000;
inline constexpr size_t kMaxIndexedFileBytes = size_t{16} << 20;

class WorkspaceIndex {
 public:
  using Logger = std::function<void(const std::string &)>;

  void SetFolders(std::vector<std::string> folders);
  const std::vector<std::string> &folders() const { return folders_; }
  // Scans the folders unless done already.
  void Scan(sim::Host &host, const Logger &log);
  bool scanned() const { return scanned_; }
  // Reads the file again (a file gone, or no longer a program, is dropped).
  void Refresh(sim::Host &host, const std::string &path, const Logger &log);
  // Reads again the files whose stamp (size, times, inode) changed since they
  // were read: for a client that watches no files for the server.
  void RefreshChanged(sim::Host &host, const Logger &log);
  void Forget(const std::string &path) {
    files_.erase(path);
    stamps_.erase(path);
  }
  // By path.
  const std::map<std::string, std::vector<Definition>> &files() const { return files_; }

 private:
  std::vector<std::string> folders_;
  std::map<std::string, std::vector<Definition>> files_;
  std::map<std::string, sim::FileStamp> stamps_;  // of each file as read
  bool scanned_ = false;
};

// Whether a path names a program file (.prg in any letter case).
bool ProgramFile(const std::string &path);

}  // namespace lsp
