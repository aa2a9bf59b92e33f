// Huge pages for large buffers. Filling a fresh buffer of many megabytes costs
// a page fault (and a page cleared) for every 4 KB; where the system offers
// transparent huge pages on request, a 2 MB page takes one fault. The advice
// is only a hint: without huge pages the memory works as before.
#pragma once

#include <cstddef>

namespace sim {

inline constexpr size_t kHugePageSize = size_t{2} << 20;

// Asks for huge pages for the whole 2 MB pages inside [start, start + length):
// call it before the memory is first written.
void AdviseHugePages(void *start, size_t length);

}  // namespace sim
