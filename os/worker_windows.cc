#include "os/worker.h"

#include <windows.h>

#include <cerrno>

#include "os/process.h"
#include "os/windows_text.h"

namespace os {
namespace {

// Anonymous pipes cannot be waited on: they are looked at, with a pause
// between looks, for at most this many pauses before WaitForInput returns.
constexpr int kLooks = 50;
constexpr DWORD kPauseMilliseconds = 1;
// What the pipes are made to hold.
constexpr DWORD kPipeSize = 64 << 10;

HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle.native()); }
Handle Wrapped(HANDLE handle) { return Handle(reinterpret_cast<Handle::Native>(handle)); }

std::wstring HandleText(HANDLE handle) { return std::to_wstring(reinterpret_cast<Handle::Native>(handle)); }

// The child's end inheritable, the parent's not.
bool MakePipe(HANDLE &read, HANDLE &write, bool childReads) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  if (!CreatePipe(&read, &write, &attributes, kPipeSize)) return Failed();
  SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  return true;
}

}  // namespace

std::string WorkerEndText(const WorkerEnd &end) { return "stopped with status " + std::to_string(end.status); }

bool Worker::Start(const std::vector<std::string> &arguments, const std::function<void(WorkerPipes)> &,
                   Handle shared) {
  const std::string program = ProgramPath();
  if (program.empty()) {
    errno = ENOENT;
    return false;
  }
  HANDLE commandsRead = nullptr, commandsWrite = nullptr, resultsRead = nullptr, resultsWrite = nullptr;
  if (!MakePipe(commandsRead, commandsWrite, true)) return false;
  if (!MakePipe(resultsRead, resultsWrite, false)) {
    CloseHandle(commandsRead);
    CloseHandle(commandsWrite);
    return false;
  }
  std::wstring line = QuotedArgument(Wide(program)) + L" " + Wide(kWorkerArgument) + L" " + HandleText(commandsRead) +
                      L" " + HandleText(resultsWrite) + L" " + HandleText(Native(shared));
  for (const std::string &argument : arguments) line += L" " + QuotedArgument(Wide(argument));
  // The worker reads standard input for a task of "-" and writes messages as
  // this process would.
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE standard : {start.hStdInput, start.hStdOutput, start.hStdError}) {
    if (standard != nullptr && standard != INVALID_HANDLE_VALUE)
      SetHandleInformation(standard, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
  const int error = started ? 0 : ErrnoOf(GetLastError());
  CloseHandle(commandsRead);
  CloseHandle(resultsWrite);
  if (!started) {
    CloseHandle(commandsWrite);
    CloseHandle(resultsRead);
    errno = error;
    return false;
  }
  CloseHandle(process.hThread);
  process_ = reinterpret_cast<intptr_t>(process.hProcess);
  commands_ = Wrapped(commandsWrite);
  results_ = Wrapped(resultsRead);
  commandRoom_ = kPipeSize;
  return true;
}

WorkerEnd Worker::Stop(int signal) {
  CloseHandle(Native(commands_));
  CloseHandle(Native(results_));
  const auto process = reinterpret_cast<HANDLE>(process_);
  if (signal != 0) TerminateProcess(process, static_cast<UINT>(signal));
  WaitForSingleObject(process, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process, &status);
  CloseHandle(process);
  process_ = kNoProcess;
  return {0, static_cast<int>(status)};
}

// The status a worker ended by TerminateProcess gives, as a Ctrl+C would.
int StopWorkerSignal() { return static_cast<int>(STATUS_CONTROL_C_EXIT); }

void WaitForInput(std::span<const Handle> handles, std::vector<size_t> &ready) {
  ready.clear();
  for (int look = 0; look < kLooks; ++look) {
    for (size_t k = 0; k < handles.size(); ++k) {
      if (InputReady(handles[k])) ready.push_back(k);
    }
    if (!ready.empty()) return;
    Sleep(kPauseMilliseconds);
  }
}

unsigned CoreCount() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return system.dwNumberOfProcessors > 0 ? system.dwNumberOfProcessors : 1;
}

}  // namespace os
