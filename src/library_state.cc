#include "library_state.h"

namespace vorkdemo {

LibraryState gLibrary;

void ResetLibraryState() {
  // The host link belongs to the loaded module, not to the library's state.
  const HostLink link = gLibrary.host.link;
  gLibrary = LibraryState{};
  gLibrary.host.link = link;
}

}  // namespace vorkdemo
