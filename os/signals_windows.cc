#include "os/signals.h"

#include <windows.h>

#include <csignal>

namespace os {
namespace {

constexpr ULONG kFaultStackBytes = 64 * 1024;

void (*gFaultHandler)(int) = nullptr;

// The signal a fault would be on POSIX, so the handler's report reads alike.
int SignalOf(DWORD code) {
  switch (code) {
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      return SIGILL;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
      return SIGFPE;
    default:
      return SIGSEGV;
  }
}

LONG WINAPI OnException(EXCEPTION_POINTERS *exception) {
  gFaultHandler(SignalOf(exception->ExceptionRecord->ExceptionCode));
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void OnFault(void (*handler)(int signal)) {
  gFaultHandler = handler;
  // Room kept at the stack's end, so the handler runs after a stack overflow.
  ULONG guarantee = kFaultStackBytes;
  SetThreadStackGuarantee(&guarantee);
  SetUnhandledExceptionFilter(OnException);
  std::signal(SIGABRT, handler);
}

// A write to a pipe nobody reads fails (ERROR_NO_DATA) on Windows already.
void IgnoreBrokenPipe() {}
// Windows has no file-size limit signal.
void IgnoreFileSizeLimit() {}

void ExitNow(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  __builtin_unreachable();
}

}  // namespace os
