/*
 * Loads the module file that fits the deliverable, then calls VORKON in it; a failure at either
 * step returns at once with its own message.
 */
#include "drive/library_start.h"

#include "sim/host.h"
#include "sim/library_path.h"

namespace drive {

bool StartLibrary(sim::Host &host, Deliverable deliverable, std::string &error) {
  const bool win = deliverable == Deliverable::Win;
  const std::string path = sim::LibraryDirectory() + "/" + std::string(win ? sim::kWinModuleFile : sim::kDosModuleFile);
  std::string why;
  if (!host.LoadLibrary(path, &why)) {
    error = "cannot load the library '" + path + "': " + why;
    return false;
  }
  const sim::CallResult on = host.Call("VORKON");
  // error is written only on failure, so on success it keeps what it held.
  if (!on.called) {
    error = "the library refused VORKON: " + on.error;
    return false;
  }
  return true;
}

}  // namespace drive
