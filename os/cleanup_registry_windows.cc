#include "os/cleanup_steps.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "os/cleanup_registry.h"
#include "os/folder.h"
#include "os/windows_text.h"

namespace os {
namespace {

// Recursive: a step held may take a step of its own.
struct Section {
  Section() { InitializeCriticalSection(&section); }
  CRITICAL_SECTION section;
};
CRITICAL_SECTION &Lock() {
  static Section lock;
  return lock.section;
}

// Runs on a thread of its own while the program goes on. The lock is kept:
// the program is ending, and nothing may make a temporary file meanwhile.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      EnterCriticalSection(&Lock());
      RemoveRegisteredNow();
      break;
    default:
      break;
  }
  return FALSE;  // the handlers before ours, or the system's: the program ends
}

std::atomic<bool> gInstalled{false};

}  // namespace

CleanupHeld::CleanupHeld() : saved_{} { EnterCriticalSection(&Lock()); }
CleanupHeld::~CleanupHeld() { LeaveCriticalSection(&Lock()); }

// Handlers are called last installed first, so one a front end adds later
// runs before ours and may keep the program going.
void InstallCleanup() {
  if (!gInstalled.exchange(true)) SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// A file still open here (with share-delete) goes when its last handle does.
void RemoveFileNow(const char *name) { DeleteFileW(WidePath(name).c_str()); }

// Windows removes no folder that is a program's current one, as a scratch
// folder often is: the program, which is ending, leaves it first.
void RemoveTreeNow(const char *name) {
  SetCurrentDirectoryW(WidePath(FolderOfPath(name)).c_str());
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(WidePath(name)), ignored);
}

}  // namespace os
