#include "standard_input.h"

#include <cerrno>

#include "standard_streams.h"

namespace vork_app {

bool ReadToEnd(os::Handle handle, std::string &text, std::string &error) {
  constexpr size_t kBlockSize = 1 << 16;
  char block[kBlockSize];
  for (;;) {
    const ptrdiff_t got = os::ReadSome(handle, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      error = os::ErrorText(errno);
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
  return ReadToEnd(os::StandardInput(), text, error);
}

}  // namespace vork_app
