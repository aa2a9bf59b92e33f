/*
 * Reads a whole script into memory from standard input or a path, or gives nullopt with the cause
 * in *reason. A path is examined by name before it is opened and by handle after; ReadScript then
 * does the reading for both sources. Only a handle opened here is closed here.
 */
#include "script_reader.h"

#include <cerrno>
#include <optional>
#include <string>

#include "os/file_info.h"
#include "sim/user_file.h"
#include "standard_input.h"
#include "standard_streams.h"

namespace vork_app {
namespace {

// The whole script from handle, after a look at what it is.
std::optional<std::string> ReadScript(os::Handle handle, std::string *reason) {
  os::FileInfo info;
  if (!os::Examine(handle, info)) {
    *reason = os::ErrorText(errno);
    return std::nullopt;
  }
  if (info.kind == os::FileKind::Folder) {
    *reason = sim::KindName(info.kind);
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadToEnd(handle, bytes, *reason)) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> ReadScriptFile(const std::string &path, std::string *reason) {
  if (path == "-") {
    if (WasClosed(os::StandardInput())) {
      *reason = kClosedInputReason;
      return std::nullopt;
    }
    return ReadScript(os::StandardInput(), reason);
  }
  // A FIFO by its own name: a shell's pipe comes as a link (/dev/fd/N).
  os::FileInfo named;
  // Must come before OpenToRead, where a FIFO without a writer would block.
  if (os::Examine(path, named, os::LinkRule::DoNotFollow) && named.kind == os::FileKind::Fifo) {
    *reason = sim::KindName(named.kind);
    return std::nullopt;
  }
  const os::Handle handle = os::OpenToRead(path);
  if (!handle.valid()) {
    *reason = os::ErrorText(errno);
    return std::nullopt;
  }
  os::FileInfo info;
  std::optional<std::string> script;
  // Asks the opened handle, so a link that leads to a device is refused too. Standard input skips
  // this test and may be a terminal.
  if (!os::Examine(handle, info)) {
    *reason = os::ErrorText(errno);
  } else if (info.kind == os::FileKind::Device) {
    *reason = sim::KindName(info.kind);
  } else {
    script = ReadScript(handle, reason);
  }
  os::Close(handle);
  return script;
}

}  // namespace vork_app
