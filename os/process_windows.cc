/*
 * Builds a command line, starts the program with its output on a pipe, and reads to the end before
 * asking for the exit status. Windows passes arguments as one string, so each is quoted for the
 * program to split again.
 */
#include "os/process.h"

#include <windows.h>

#include "os/windows_text.h"

namespace os {
// Backslashes are special only before a quote, so they are counted until the next character
// decides. The argument a\"b meets the quote with one counted, writes 2 * 1 + 1 = 3, and becomes
// "a\\\"b".
std::wstring QuotedArgument(const std::wstring &arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes are doubled, or the last would escape the closing quote.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

ProcessId CurrentProcess() { return GetCurrentProcessId(); }

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer's size means the path was cut: the buffer doubles, from 260 to
    // 520 and on, and the call is repeated.
    if (length < path.size()) {
      path.resize(length);
      // Forward slashes, as the callers join names.
      for (wchar_t &c : path) c = c == L'\\' ? L'/' : c;
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

bool RunForOutput(const std::vector<std::string> &command, std::string &output) {
  std::wstring line;
  for (const std::string &arg : command) line += (line.empty() ? L"" : L" ") + QuotedArgument(Wide(arg));
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherited, 0)) return false;
  // Both ends were made inheritable; the child needs only the writing one.
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  const HANDLE none = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = none;
  start.hStdOutput = write;
  start.hStdError = none;
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &start, &process);
  // The child has its own copy. With this one open, ReadFile would never report the end.
  CloseHandle(write);
  if (none != INVALID_HANDLE_VALUE) CloseHandle(none);
  output.clear();
  char chunk[1 << 16];
  for (DWORD got = 0; started && ReadFile(read, chunk, sizeof chunk, &got, nullptr) && got > 0;)
    output.append(chunk, got);
  CloseHandle(read);
  if (!started) return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return status == 0;
}

}  // namespace os
