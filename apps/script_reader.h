// The one way vork reads a script: `vork run SCRIPT` and the editor's start-up
// script (`vork edit --startup SCRIPT`). The whole script, or the reason it
// cannot be read: no such file, no permission, a folder, a device (/dev/zero
// would never end), a FIFO in a folder (without a writer it would stall the
// command). A pipe from the shell (`<(...)`, standard input) is read as a file.
#pragma once

#include <optional>
#include <string>

namespace vork_app {

// path "-" is standard input.
std::optional<std::string> ReadScriptFile(const std::string &path, std::string *reason);

}  // namespace vork_app
