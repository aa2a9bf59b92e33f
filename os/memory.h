// Memory straight from the system: aligned blocks for pools, and huge pages
// for large buffers. Filling a fresh buffer of many megabytes costs a page
// fault (and a page cleared) for every 4 KB; where the system offers
// transparent huge pages on request, a 2 MB page takes one fault. The advice
// is only a hint: without huge pages the memory works as before.
#pragma once

#include <cstddef>

namespace os {

inline constexpr size_t kHugePageSize = size_t{2} << 20;

// size bytes, zeroed, readable and writable, at an address that is a multiple
// of size (a power of two). Null when the system refuses.
void *MapAligned(size_t size);
// Gives back a block of MapAligned.
void Unmap(void *start, size_t size);

// Asks for huge pages for the whole 2 MB pages inside [start, start + length):
// call it before the memory is first written.
void AdviseHugePages(void *start, size_t length);

}  // namespace os
