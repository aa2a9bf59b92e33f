// What `vork --version` says: the version, the build type and where each
// deliverable was found (or looked for), as formatters print theirs.
#pragma once

#include <string>

std::string VersionText();
