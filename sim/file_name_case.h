// File names as FoxPro on MS-DOS takes them, letter case ignored: a name that
// names no file in its own letter case, but does in another (ORDERS.PRG for
// orders.prg), is taken as the existing file's name, folder by folder.
#pragma once

#include <string>

namespace sim {

// The spelling of an existing file the name means; the name itself when it
// exists as written or in no other letter case. Where several spellings
// exist, the first in byte order is taken.
std::string ExistingSpelling(const std::string &name);

}  // namespace sim
