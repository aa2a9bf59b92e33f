#include "os/worker.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>

#include "os/process.h"
#include "os/windows_text.h"

namespace os {
namespace {

// A wait ends after this long with nothing ready, so a Ctrl+C (noted on
// another thread) is acted on.
constexpr DWORD kWaitMilliseconds = 50;
// With more pipes than one wait takes, each group is waited on in turn this long.
constexpr DWORD kGroupMilliseconds = 1;
// What the pipes are made to hold.
constexpr DWORD kPipeSize = 64 << 10;

// Anonymous pipes cannot be waited on, so a worker's results come through a
// named pipe whose reading end is overlapped: an empty read posted on it ends
// when bytes arrive or the worker's end closes (it ends with the worker), and
// its event is what WaitForInput waits on. The read itself takes nothing, so
// the results are then read as from any pipe.
struct EmptyRead {
  OVERLAPPED overlapped{};
  bool posted = false;
};
std::map<HANDLE, EmptyRead> &EmptyReads() {
  static std::map<HANDLE, EmptyRead> reads;
  return reads;
}

// Posts the pipe's empty read unless one is under way; true when the pipe is
// ready (the read ended at once, or failed, which a read then reports).
bool PostEmptyRead(HANDLE pipe, EmptyRead &read) {
  if (read.posted) {
    DWORD got = 0;
    if (!GetOverlappedResult(pipe, &read.overlapped, &got, FALSE) && GetLastError() == ERROR_IO_INCOMPLETE)
      return false;
    read.posted = false;
    return true;
  }
  ResetEvent(read.overlapped.hEvent);
  char none = 0;
  if (ReadFile(pipe, &none, 0, nullptr, &read.overlapped)) return true;
  if (GetLastError() != ERROR_IO_PENDING) return true;
  read.posted = true;
  return false;
}

// Ends the pipe's empty read, if any, before the pipe is closed: the system
// writes to its OVERLAPPED until then.
void ForgetEmptyRead(HANDLE pipe) {
  const auto found = EmptyReads().find(pipe);
  if (found == EmptyReads().end()) return;
  EmptyRead &read = found->second;
  if (read.posted) {
    DWORD got = 0;
    CancelIoEx(pipe, &read.overlapped);
    GetOverlappedResult(pipe, &read.overlapped, &got, TRUE);
  }
  CloseHandle(read.overlapped.hEvent);
  EmptyReads().erase(found);
}

HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle.native()); }
Handle Wrapped(HANDLE handle) { return Handle(reinterpret_cast<Handle::Native>(handle)); }

std::wstring HandleText(HANDLE handle) { return std::to_wstring(reinterpret_cast<Handle::Native>(handle)); }

// The commands pipe: the worker's (reading) end inheritable, this process's not.
bool MakeCommandsPipe(HANDLE &read, HANDLE &write) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  if (!CreatePipe(&read, &write, &attributes, kPipeSize)) return Failed();
  SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
  return true;
}

// The results pipe: this process's end overlapped and not inherited, the
// worker's end a plain inheritable handle. The name is this process's own.
bool MakeResultsPipe(HANDLE &read, HANDLE &write) {
  static std::atomic<unsigned> made{0};
  const std::wstring name = L"\\\\.\\pipe\\vork-results-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(made++) + L"-" + std::to_wstring(GetTickCount64());
  read = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                          PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                          kPipeSize, 0, nullptr);
  if (read == INVALID_HANDLE_VALUE) return Failed();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
  write = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &attributes, OPEN_EXISTING, 0, nullptr);
  if (write == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    CloseHandle(read);
    SetLastError(error);
    return Failed();
  }
  EmptyRead &empty = EmptyReads()[read];
  empty.overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (empty.overlapped.hEvent == nullptr) {
    const DWORD error = GetLastError();
    EmptyReads().erase(read);
    CloseHandle(read);
    CloseHandle(write);
    SetLastError(error);
    return Failed();
  }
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
  if (!MakeCommandsPipe(commandsRead, commandsWrite)) return false;
  if (!MakeResultsPipe(resultsRead, resultsWrite)) {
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
    ForgetEmptyRead(resultsRead);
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
  ForgetEmptyRead(Native(results_));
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
  std::vector<HANDLE> events;
  for (size_t k = 0; k < handles.size(); ++k) {
    const HANDLE pipe = Native(handles[k]);
    const auto found = EmptyReads().find(pipe);
    // Not a results pipe: looked at, never waited on.
    if (found == EmptyReads().end() ? InputReady(handles[k]) : PostEmptyRead(pipe, found->second))
      ready.push_back(k);
    else if (found != EmptyReads().end())
      events.push_back(found->second.overlapped.hEvent);
  }
  if (!ready.empty() || events.empty()) return;
  const size_t groups = (events.size() + MAXIMUM_WAIT_OBJECTS - 1) / MAXIMUM_WAIT_OBJECTS;
  for (size_t g = 0; g < groups; ++g) {
    const size_t first = g * MAXIMUM_WAIT_OBJECTS;
    const auto count = static_cast<DWORD>(std::min<size_t>(MAXIMUM_WAIT_OBJECTS, events.size() - first));
    const DWORD result = WaitForMultipleObjects(count, events.data() + first, FALSE,
                                                groups == 1 ? kWaitMilliseconds : kGroupMilliseconds);
    if (result < WAIT_OBJECT_0 + count) break;
  }
  for (size_t k = 0; k < handles.size(); ++k) {
    const auto found = EmptyReads().find(Native(handles[k]));
    if (found != EmptyReads().end() && PostEmptyRead(found->first, found->second)) ready.push_back(k);
  }
}

unsigned CoreCount() {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return system.dwNumberOfProcessors > 0 ? system.dwNumberOfProcessors : 1;
}

}  // namespace os
