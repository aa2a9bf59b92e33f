#include "drive/library_start.h"

#include "sim/host.h"
#include "sim/library_path.h"

namespace sim {

bool StartLibrary(Host &host, Deliverable deliverable, std::string &error) {
  const bool win = deliverable == Deliverable::Win;
  const std::string path = LibraryDirectory() + "/" + std::string(win ? kWinModuleFile : kDosModuleFile);
  std::string why;
  if (!host.LoadLibrary(path, &why)) {
    error = "cannot load the library '" + path + "': " + why;
    return false;
  }
  const CallResult on = host.Call("VORKON");
  if (!on.called) {
    error = "the library refused VORKON: " + on.error;
    return false;
  }
  return true;
}

}  // namespace sim
