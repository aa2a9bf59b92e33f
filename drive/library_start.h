// StartLibrary: a deliverable loaded into a Host and switched on, as every
// batch front end starts (the re-indentation driver, the procedure lists): the
// module is found as `SET LIBRARY TO` finds it (sim/library_path.h).
#pragma once

#include <string>

namespace sim {
class Host;
}  // namespace sim

namespace drive {


enum class Deliverable { Dos, Win };

// Loads the deliverable and calls VORKON; false with the reason.
bool StartLibrary(sim::Host &host, Deliverable deliverable, std::string &error);

}  // namespace drive
