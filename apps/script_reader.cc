#include "script_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "sim/user_file.h"
#include "standard_input.h"
#include "standard_streams.h"

namespace vork_app {
namespace {

// The whole script from fd, after a look at what fd is.
std::optional<std::string> ReadScript(int fd, std::string *reason) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    *reason = sim::KindName(info.st_mode);
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadToEnd(fd, bytes, *reason)) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> ReadScriptFile(const std::string &path, std::string *reason) {
  if (path == "-") {
    if (WasClosed(STDIN_FILENO)) {
      *reason = kClosedInputReason;
      return std::nullopt;
    }
    return ReadScript(STDIN_FILENO, reason);
  }
  // A FIFO by its own name: a shell's pipe comes as a link (/dev/fd/N).
  struct stat named {};
  if (lstat(path.c_str(), &named) == 0 && S_ISFIFO(named.st_mode)) {
    *reason = sim::KindName(named.st_mode);
    return std::nullopt;
  }
  // Opening never waits (a FIFO reached through a link); reading may.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> script;
  if (fstat(fd, &info) != 0) {
    *reason = std::strerror(errno);
  } else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    *reason = sim::KindName(info.st_mode);
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    *reason = std::strerror(errno);
  } else {
    script = ReadScript(fd, reason);
  }
  close(fd);
  return script;
}

}  // namespace vork_app
