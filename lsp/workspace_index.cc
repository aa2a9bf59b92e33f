/*
 * Builds and keeps an index of definitions by file path. Scan walks the folders once; Walk lists a
 * folder and those below it through ListOne, which hands each new program file to Refresh, where
 * it is read and stored. Later calls compare stamps: RefreshChanged covers files already read,
 * FindNewFiles covers folders already listed. files_ and stamps_ gain and lose a path together, so
 * a path in one is in the other.
 */
#include "workspace_index.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "os/folder.h"
#include "sim/user_file.h"
#include "uri.h"

namespace lsp {

namespace fs = std::filesystem;

namespace {

// File times lag the clock by the file system's granularity (a kernel tick,
// two seconds on FAT): a folder changed this close to its listing may change
// again with the same stamp, so it is listed again until it is older.
constexpr int64_t kStampGranularityNs = int64_t{2'000'000'000};

// Wall-clock time, because it is compared with file times that also count from 1970.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Device and inode tell a folder apart from another one put in its place under the same name.
bool SameStamp(const os::FileInfo &a, const os::FileInfo &b) {
  return a.device == b.device && a.inode == b.inode && a.modified == b.modified && a.changed == b.changed;
}

std::string Joined(const std::string &folder, const std::string &name) { return (fs::path(folder) / name).string(); }

}  // namespace

// The length test comes first because std::equal reads as many characters of ".prg" as the
// extension has. "A.PRG" passes; "a.prgx" fails on its length.
bool ProgramFile(const std::string &path) {
  const std::string extension = fs::path(path).extension().string();
  return extension.size() == 4 && std::equal(extension.begin(), extension.end(), ".prg", [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Reads nothing itself: it drops all that the old folders gave, and the next Scan starts afresh.
void WorkspaceIndex::SetFolders(std::vector<std::string> folders) {
  folders_ = std::move(folders);
  files_.clear();
  stamps_.clear();
  listed_.clear();
  scanned_ = false;
  full_ = false;
}

void WorkspaceIndex::Refresh(sim::Host &host, const std::string &path, const Logger &log) {
  if (!ProgramFile(path)) return;
  const sim::ReadResult read = sim::ReadUserFile(path, kMaxIndexedFileBytes);
  if (!read.ok()) {
    // A file that cannot be read loses its old definitions and its stamp, so the next listing of
    // its folder tries it again.
    Forget(path);
    if (read.fault != sim::Fault::Missing) log(sim::OpenError(path, read.reason) + ": left out of the workspace");
    return;
  }
  files_[path] = ScanDefinitions(host, BaseName(path), read.bytes);
  stamps_[path] = read.stamp;
}

void WorkspaceIndex::RefreshChanged(sim::Host &host, const Logger &log) {
  // Paths are collected first because Refresh may erase from stamps_, which would invalidate the
  // iterator of the loop above.
  std::vector<std::string> changed;
  for (const auto &[path, stamp] : stamps_) {
    if (!(sim::StampOf(path) == stamp)) changed.push_back(path);
  }
  for (const std::string &path : changed) Refresh(host, path, log);
}

void WorkspaceIndex::Scan(sim::Host &host, const Logger &log) {
  if (scanned_) return;
  // Set before the walk, so a folder that fails is not tried again by a later Scan.
  scanned_ = true;
  for (const std::string &folder : folders_) {
    os::FileInfo info;
    if (os::Examine(folder, info) && info.kind == os::FileKind::Folder) Walk(host, folder, log);
    if (!listed_.contains(folder)) log("cannot read the folder '" + folder + "': left out of the workspace");
  }
}

bool WorkspaceIndex::MayHaveChanged(const Listed &listed, const os::FileInfo &now) {
  // A folder modified at 10 s and listed at 11 s counts as changed, since 10 + 2 > 11; listed at
  // 12 s or later, its stamp alone decides.
  return !SameStamp(listed.stamp, now) || listed.stamp.modified + kStampGranularityNs > listed.listedAt;
}

bool WorkspaceIndex::FindNewFiles(sim::Host &host, const Logger &log) {
  if (!scanned_) return false;
  std::vector<std::string> changed;
  for (auto it = listed_.begin(); it != listed_.end();) {
    os::FileInfo now;
    if (!os::Examine(it->first, now) || now.kind != os::FileKind::Folder) {
      it = listed_.erase(it);  // its files go as their stamps show them gone
      continue;
    }
    if (MayHaveChanged(it->second, now)) changed.push_back(it->first);
    ++it;
  }
  bool found = false;
  // Walk stands left of the ||, so each changed folder is walked even after one has given a file.
  for (const std::string &folder : changed) found = Walk(host, folder, log) || found;
  return found;
}

bool WorkspaceIndex::Walk(sim::Host &host, const std::string &folder, const Logger &log) {
  bool found = false;
  std::vector<std::string> pending{folder};
  while (!pending.empty() && !full_) {
    // Taken off the list before ListOne runs, since that call appends subfolders to the same
    // vector.
    const std::string next = std::move(pending.back());
    pending.pop_back();
    found = ListOne(host, next, log, pending) || found;
  }
  return found;
}

bool WorkspaceIndex::ListOne(sim::Host &host, const std::string &folder, const Logger &log,
                             std::vector<std::string> &below) {
  Listed listed;
  std::vector<os::FolderEntry> entries;
  // The stamp before the listing: a change while it is read shows next time.
  if (!os::Examine(folder, listed.stamp) || !os::ReadFolder(folder, entries)) {
    listed_.erase(folder);
    return false;
  }
  listed.listedAt = NowNs();
  listed_[folder] = listed;
  bool found = false;
  for (const os::FolderEntry &entry : entries) {
    const std::string path = Joined(folder, entry.name);
    if (entry.info.kind == os::FileKind::Folder) {
      // A subfolder listed before has its own stamp, which FindNewFiles checks, so it is not
      // walked again from here.
      if (!entry.name.starts_with(".") && !listed_.contains(path)) below.push_back(path);
      continue;
    }
    if (!ProgramFile(entry.name) || stamps_.contains(path)) continue;
    os::FileInfo target = entry.info;
    // A link is judged by its target: one to a regular file is indexed, while one to a folder is
    // dropped by the next test.
    if (entry.info.kind == os::FileKind::Link && !os::Examine(path, target)) continue;
    if (target.kind != os::FileKind::Regular) continue;
    if (files_.size() >= kMaxIndexedFiles) {
      full_ = true;
      log("more than " + std::to_string(kMaxIndexedFiles) + " program files in the workspace: the rest are left out");
      return found;
    }
    Refresh(host, path, log);
    // Refresh may turn the file down, so only one that reached files_ counts as found.
    found = found || files_.contains(path);
  }
  return found;
}

}  // namespace lsp
