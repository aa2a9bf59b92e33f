#include "workspace_index.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "sim/user_file.h"
#include "uri.h"

namespace lsp {

namespace fs = std::filesystem;

bool ProgramFile(const std::string &path) {
  const std::string extension = fs::path(path).extension().string();
  return extension.size() == 4 && std::equal(extension.begin(), extension.end(), ".prg", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

void WorkspaceIndex::SetFolders(std::vector<std::string> folders) {
  folders_ = std::move(folders);
  files_.clear();
  scanned_ = false;
}

void WorkspaceIndex::Refresh(sim::Host &host, const std::string &path, const Logger &log) {
  if (!ProgramFile(path)) return;
  const sim::ReadResult read = sim::ReadUserFile(path, kMaxIndexedFileBytes);
  if (!read.ok()) {
    Forget(path);
    if (read.fault != sim::Fault::Missing) log(sim::OpenError(path, read.reason) + ": left out of the workspace");
    return;
  }
  files_[path] = ScanDefinitions(host, BaseName(path), read.bytes);
  stamps_[path] = read.stamp;
}

void WorkspaceIndex::RefreshChanged(sim::Host &host, const Logger &log) {
  std::vector<std::string> changed;
  for (const auto &[path, stamp] : stamps_) {
    if (!(sim::StampOf(path) == stamp)) changed.push_back(path);
  }
  for (const std::string &path : changed) Refresh(host, path, log);
}

void WorkspaceIndex::Scan(sim::Host &host, const Logger &log) {
  if (scanned_) return;
  scanned_ = true;
  size_t seen = 0;
  for (const std::string &folder : folders_) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
      const fs::directory_entry &entry = *walk;
      const std::string name = entry.path().filename().string();
      if (entry.is_directory(error) && name.starts_with(".")) {
        walk.disable_recursion_pending();
        continue;
      }
      if (!entry.is_regular_file(error) || !ProgramFile(name)) continue;
      if (++seen > kMaxIndexedFiles) {
        log("more than " + std::to_string(kMaxIndexedFiles) + " program files in the workspace: the rest are left out");
        return;
      }
      Refresh(host, entry.path().string(), log);
    }
    if (error) log("cannot read the folder '" + folder + "': " + error.message());
  }
}

}  // namespace lsp
