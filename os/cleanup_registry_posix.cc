#include "os/cleanup_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "os/cleanup_registry.h"

namespace os {
namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kCleanedSignalCount = sizeof kCleanedSignals / sizeof kCleanedSignals[0];
// The handler each cleaned signal had before ours.
struct sigaction gPrevious[kCleanedSignalCount];

// Folders below a scratch folder removed at most this deep, so the handler's
// stack stays small; what lies deeper stays.
constexpr int kMaxRemovedDepth = 8;
constexpr size_t kEntryBufferSize = 2048;
constexpr int kMaxPasses = 64;

// Removes name (in the folder parent) with all it holds: a folder's entries
// are read with getdents64 into the stack, so it runs in a signal handler.
// Entries removed while the folder is read may hide others, so it is read
// again until a pass removes nothing.
void RemoveTree(int parent, const char *name, int depth) {
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    unlinkat(parent, name, 0);  // a file, a link
    return;
  }
  bool removed = true;
  for (int pass = 0; removed && pass < kMaxPasses; ++pass) {
    removed = false;
    lseek(fd, 0, SEEK_SET);
    alignas(struct dirent64) char entries[kEntryBufferSize];
    ssize_t n;
    while ((n = getdents64(fd, entries, sizeof entries)) > 0) {
      for (ssize_t at = 0; at < n;) {
        const auto *entry = reinterpret_cast<const struct dirent64 *>(entries + at);
        at += entry->d_reclen;
        const char *entryName = entry->d_name;
        if (!std::strcmp(entryName, ".") || !std::strcmp(entryName, "..")) continue;
        if (entry->d_type != DT_DIR && unlinkat(fd, entryName, 0) == 0) {
          removed = true;
        } else if ((entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) && depth < kMaxRemovedDepth) {
          RemoveTree(fd, entryName, depth + 1);
          removed = true;
        }
      }
    }
  }
  close(fd);
  unlinkat(parent, name, AT_REMOVEDIR);
}

void OnCleanedSignal(int sig, siginfo_t *info, void *context) {
  RemoveRegisteredNow();
  for (int i = 0; i < kCleanedSignalCount; ++i) {
    if (kCleanedSignals[i] != sig) continue;
    const struct sigaction &before = gPrevious[i];
    if (before.sa_flags & SA_SIGINFO) {
      before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler == SIG_DFL) {
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigemptyset(&fallback.sa_mask);
      sigaction(sig, &fallback, nullptr);
      raise(sig);  // delivered, with the default action, once this handler returns
    } else if (before.sa_handler != SIG_IGN) {
      before.sa_handler(sig);
    }
  }
}

bool Ours(const struct sigaction &action) {
  return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == OnCleanedSignal;
}

sigset_t &Saved(unsigned char *storage) { return *reinterpret_cast<sigset_t *>(storage); }

}  // namespace

CleanupHeld::CleanupHeld() {
  static_assert(sizeof saved_ >= sizeof(sigset_t) && alignof(sigset_t) <= 16);
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kCleanedSignals) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, &Saved(saved_));
}

CleanupHeld::~CleanupHeld() { sigprocmask(SIG_SETMASK, &Saved(saved_), nullptr); }

// Ignored signals are left ignored.
void InstallCleanup() {
  for (int i = 0; i < kCleanedSignalCount; ++i) {
    struct sigaction current {};
    sigaction(kCleanedSignals[i], nullptr, &current);
    if (Ours(current) || (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)) continue;
    gPrevious[i] = current;
    struct sigaction ours {};
    ours.sa_sigaction = OnCleanedSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigfillset(&ours.sa_mask);
    sigaction(kCleanedSignals[i], &ours, nullptr);
  }
}

void RemoveFileNow(const char *name) { unlink(name); }

void RemoveTreeNow(const char *name) { RemoveTree(AT_FDCWD, name, 0); }

}  // namespace os
