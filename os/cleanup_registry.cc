/*
 * Keeps a fixed table of the files and folders to remove when the program is ended early.
 * Functions that take or free a slot hold a CleanupHeld meanwhile, so the removal waits for a
 * finished step. RemoveRegisteredNow takes no hold and allocates nothing here: it reads the marks
 * and names in place.
 */
#include "os/cleanup_registry.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include "os/cleanup_steps.h"
#include "os/folder.h"
#include "os/new_file.h"

namespace os {
namespace {

// A slot's name is complete before it is marked used, and marked unused
// before reuse.
constexpr int kSlots = 16;
constexpr size_t kNameSize = 4096;

enum SlotUse : int { kFree = 0, kFile = 1, kFolder = 2 };

struct Slot {
  std::atomic<int> used{kFree};
  char name[kNameSize];
};
Slot gSlots[kSlots];

int FreeSlot() {
  for (int i = 0; i < kSlots; ++i) {
    if (gSlots[i].used.load() == kFree) return i;
  }
  return -1;
}

void Fill(int slot, const std::string &name, SlotUse use) {
  // Copies the terminator too, so callers must keep names to at most 4095 bytes.
  std::memcpy(gSlots[slot].name, name.c_str(), name.size() + 1);
  gSlots[slot].used.store(use);
  InstallCleanup();
}

}  // namespace

Handle MakeRegisteredTemporaryFile(const std::string &prefix, std::string &name, int &slot) {
  slot = -1;
  if (prefix.size() + kTemporarySuffix >= kNameSize) {
    errno = ENAMETOOLONG;
    return Handle();
  }
  CleanupHeld held;
  // The slot is found before the file is made, so a full table leaves no stray file behind.
  const int free = FreeSlot();
  if (free < 0) {
    errno = EMFILE;
    return Handle();
  }
  const Handle file = MakeTemporaryFile(prefix, name);
  if (!file.valid()) return file;
  slot = free;
  Fill(slot, name, kFile);
  return file;
}

void ReleaseTemporaryFile(int slot, const std::string &name, bool remove) {
  // A slot of -1, as a failed make leaves it, is ignored.
  if (slot < 0) return;
  CleanupHeld held;
  if (remove) RemoveFile(name);
  gSlots[slot].used.store(kFree);
}

bool RemoveOnSignal(const std::string &folder) {
  if (!IsAbsolutePath(folder) || folder.size() >= kNameSize) return false;
  CleanupHeld held;
  const int slot = FreeSlot();
  if (slot < 0) return false;
  Fill(slot, folder, kFolder);
  return true;
}

void ForgetOnSignal(const std::string &folder) {
  CleanupHeld held;
  for (Slot &slot : gSlots) {
    // Goes through the whole table, so a folder registered twice is forgotten entirely.
    if (slot.used.load() == kFolder && folder == slot.name) slot.used.store(kFree);
  }
}

void RemoveRegisteredNow() {
  for (Slot &slot : gSlots) {
    const int use = slot.used.load();
    if (use == kFile) RemoveFileNow(slot.name);
    if (use == kFolder) RemoveTreeNow(slot.name);
  }
}

int LiveTemporaryFiles() {
  int n = 0;
  for (const Slot &slot : gSlots) n += slot.used.load() == kFile;
  return n;
}

}  // namespace os
