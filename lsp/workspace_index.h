// WorkspaceIndex: the definitions in the .prg files of the workspace folders
// (any letter case of the extension, hidden folders passed over, links to
// folders not entered), scanned by the library on first use and kept current
// file by file as the editor saves or its file watcher reports. Files are
// read, never written.
//
// A file created since the scan is found by the folders' stamps: each folder
// walked keeps the stamp it had when it was listed, and FindNewFiles lists
// again those whose stamp changed (a name added or removed changes it), so
// the cost of a look is one examination per folder, not a walk.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "definitions.h"
#include "os/file_info.h"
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
  // Lists again the folders whose stamp changed since they were listed and
  // reads the program files and folders new in them; true when it found any.
  bool FindNewFiles(sim::Host &host, const Logger &log);
  void Forget(const std::string &path) {
    files_.erase(path);
    stamps_.erase(path);
  }
  // By path.
  const std::map<std::string, std::vector<Definition>> &files() const { return files_; }

 private:
  struct Listed {
    os::FileInfo stamp;  // of the folder, taken before it was listed
    int64_t listedAt = 0;  // nanoseconds since 1970
  };
  // Lists the folder and each new folder below it; true when a program file
  // was added.
  bool Walk(sim::Host &host, const std::string &folder, const Logger &log);
  bool ListOne(sim::Host &host, const std::string &folder, const Logger &log, std::vector<std::string> &below);
  // Whether a folder listed may have changed since without its stamp showing it.
  static bool MayHaveChanged(const Listed &listed, const os::FileInfo &now);

  std::vector<std::string> folders_;
  std::map<std::string, std::vector<Definition>> files_;
  std::map<std::string, sim::FileStamp> stamps_;  // of each file as read
  std::map<std::string, Listed> listed_;          // each folder walked
  bool scanned_ = false;
  bool full_ = false;  // kMaxIndexedFiles reached (and told)
};

// Whether a path names a program file (.prg in any letter case).
bool ProgramFile(const std::string &path);

}  // namespace lsp
