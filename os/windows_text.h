// What the Windows side of os/ shares: paths between the UTF-8 the callers
// use and the UTF-16 the system takes, and the system's error codes as errno
// values. Included by *_windows.cc only.
#pragma once

#include <string>
#include <string_view>

namespace os {

// UTF-16 of UTF-8 text, as it is.
std::wstring Wide(std::string_view text);
// A path for the system's wide calls: absolute and with the \\?\ prefix, so
// a path past 260 characters opens too.
std::wstring WidePath(const std::string &path);
std::string Narrow(std::wstring_view text);

// One argument of a command line as the C library of the program started
// splits it.
std::wstring QuotedArgument(const std::wstring &arg);

// The errno value of a system error code.
int ErrnoOf(unsigned long systemError);
// errno set from the last error; gives false, for `return Failed();`.
bool Failed();

}  // namespace os
