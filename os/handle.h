// The platform layer: every call of the operating system the stand-in and the
// tools make goes through os/, one interface with a POSIX implementation
// (*_posix.cc) and a Windows one (*_windows.cc). Paths are UTF-8 on both (the
// Windows side converts them to UTF-16). A failed call leaves an errno value
// in errno (Windows maps its own codes to those), so callers test for ENOSPC
// or EINTR the same way everywhere; ErrorText gives the words.
//
// Handle: an open file, pipe or console stream as the system knows it (a
// descriptor on POSIX, a HANDLE on Windows). A plain value that owns nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

class Handle {
 public:
  using Native = intptr_t;
  // -1 is no descriptor and INVALID_HANDLE_VALUE alike.
  static constexpr Native kInvalid = -1;

  constexpr Handle() = default;
  constexpr explicit Handle(Native native) : native_(native) {}
  constexpr Native native() const { return native_; }
  constexpr bool valid() const { return native_ != kInvalid; }
  friend constexpr bool operator==(Handle, Handle) = default;

 private:
  Native native_ = kInvalid;
};

Handle StandardInput();
Handle StandardOutput();
Handle StandardError();

// Gives a standard stream the program was started without a stand-in that
// fails every read and write as a closed one does, so that no file opened
// later takes its place and receives what was meant for the terminal. True
// when the stream was closed. Call it for input, output and error in turn.
bool PlugIfClosed(Handle standardStream);

// Whether the handle names something open: a standard stream the program was
// started without is not.
bool IsOpen(Handle handle);
bool IsTerminal(Handle handle);

// Up to size bytes; 0 at the end, -1 with errno set. An interrupted read is
// taken up again.
ptrdiff_t ReadSome(Handle handle, char *to, size_t size);

// Every byte, or false with errno set (EIO when the system takes none).
// Async-signal-safe.
bool WriteAll(Handle handle, std::string_view bytes);
// first then second, in as few calls as the system allows.
bool WriteAll(Handle handle, std::string_view first, std::string_view second);

// Whether a read would find bytes (or the end) now, without waiting.
bool InputReady(Handle handle);

// False with errno set when the system reports a late write error.
bool Close(Handle handle);

// The system's words for an errno value.
std::string ErrorText(int error);

}  // namespace os
