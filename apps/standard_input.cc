/*
 * Reads a handle block by block to its end under a size limit. Standard input is first checked for
 * having been closed at start, then read with the limit for window files.
 */
#include "standard_input.h"

#include <cerrno>

#include "sim/text_size_limit.h"
#include "standard_streams.h"

namespace vork_app {

bool ReadToEnd(os::Handle handle, std::string &text, std::string &error, size_t maxBytes) {
  constexpr size_t kBlockSize = 1 << 16;
  char block[kBlockSize];
  for (;;) {
    const ptrdiff_t got = os::ReadSome(handle, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      error = os::ErrorText(errno);
      return false;
    }
    // Subtracting keeps the sum from overflowing, but needs text within maxBytes on entry. With a
    // limit of 100 and 90 held, 10 more pass and 11 fail.
    if (static_cast<size_t>(got) > maxBytes - text.size()) {
      error = "it is too large (more than " + sim::SizeText(maxBytes) + ")";
      return false;
    }
    text.append(block, static_cast<size_t>(got));
  }
}

bool ReadStandardInput(std::string &text, std::string &error) {
  if (WasClosed(os::StandardInput())) {
    error = kClosedInputReason;
    return false;
  }
  return ReadToEnd(os::StandardInput(), text, error, sim::kMaxWindowFileBytes);
}

}  // namespace vork_app
