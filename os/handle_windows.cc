#include "os/handle.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "os/windows_text.h"

namespace os {
namespace {

HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle.native()); }

Handle Standard(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  // A program started without the stream has none (null), not an invalid one.
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return Handle();
  return Handle(reinterpret_cast<Handle::Native>(h));
}

// Files and the C streams in binary mode, for the program and the modules it
// loads alike (they share the C library): the same bytes as on Linux, no LF
// made CR LF, no Ctrl+Z taken for the end.
[[gnu::constructor]] void FilesInBinary() {
  *__p__fmode() = _O_BINARY;
  for (FILE *stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
}

// The most one WriteFile or ReadFile call takes.
constexpr size_t kMostPerCall = 1u << 30;

}  // namespace

Handle StandardInput() { return Standard(STD_INPUT_HANDLE); }
Handle StandardOutput() { return Standard(STD_OUTPUT_HANDLE); }
Handle StandardError() { return Standard(STD_ERROR_HANDLE); }

// A missing stream is no handle at all, so the one plugged is the first still
// missing: called in turn, that is the one asked about. The plug is the null
// device opened with no access, so every read and write is refused.
bool PlugIfClosed(Handle standardStream) {
  if (IsOpen(standardStream)) return false;
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    if (IsOpen(Standard(which))) continue;
    const HANDLE plug = CreateFileW(L"NUL", 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (plug != INVALID_HANDLE_VALUE) SetStdHandle(which, plug);
    return true;
  }
  return false;
}

bool IsOpen(Handle handle) {
  DWORD flags = 0;
  return handle.valid() && handle.native() != 0 && GetHandleInformation(Native(handle), &flags);
}

bool IsTerminal(Handle handle) {
  DWORD mode = 0;
  return IsOpen(handle) && GetConsoleMode(Native(handle), &mode);
}

ptrdiff_t ReadSome(Handle handle, char *to, size_t size) {
  const HANDLE h = Native(handle);
  const auto most = static_cast<DWORD>(size < kMostPerCall ? size : kMostPerCall);
  DWORD got = 0;
  // A pipe may have been opened overlapped (a worker's results), which a read
  // must be given an OVERLAPPED for; on a plain pipe it reads as without.
  if (GetFileType(h) == FILE_TYPE_PIPE) {
    OVERLAPPED overlapped{};
    if (ReadFile(h, to, most, &got, &overlapped) ||
        (GetLastError() == ERROR_IO_PENDING && GetOverlappedResult(h, &overlapped, &got, TRUE)))
      return static_cast<ptrdiff_t>(got);
  } else if (ReadFile(h, to, most, &got, nullptr)) {
    return static_cast<ptrdiff_t>(got);
  }
  // The writer of a pipe gone is the end of what it wrote.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  Failed();
  return -1;
}

bool WriteAll(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    const DWORD size = static_cast<DWORD>(bytes.size() < kMostPerCall ? bytes.size() : kMostPerCall);
    if (!WriteFile(Native(handle), bytes.data(), size, &put, nullptr)) return Failed();
    if (put == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(put);
  }
  return true;
}

bool WriteAll(Handle handle, std::string_view first, std::string_view second) {
  return WriteAll(handle, first) && WriteAll(handle, second);
}

bool InputReady(Handle handle) {
  const HANDLE h = Native(handle);
  switch (GetFileType(h)) {
    case FILE_TYPE_PIPE: {
      DWORD waiting = 0;
      // A pipe whose writer is gone is ready: a read finds its end.
      if (!PeekNamedPipe(h, nullptr, 0, nullptr, &waiting, nullptr)) return true;
      return waiting > 0;
    }
    case FILE_TYPE_CHAR:
      return WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    default:
      return true;
  }
}

bool Close(Handle handle) { return CloseHandle(Native(handle)) || Failed(); }

std::string ErrorText(int error) {
  switch (error) {
    // The words the POSIX side gives, where Windows' C library has none.
    case ELOOP:
      return "Too many levels of symbolic links";
    case EBUSY:
      return "it is open in another program";
    default:
      return std::strerror(error);
  }
}

}  // namespace os
