// Bytes to write, piece by piece, for writers that may run in a signal
// handler: next gives the next piece (its start in *piece, its length as the
// result) and 0 at the end; it may refuse by giving SIZE_MAX with errno set.
// No allocation is needed.
#pragma once

#include <cstddef>
#include <string_view>

#include "os/handle.h"

namespace os {

struct ByteSource {
  size_t (*next)(void *context, const char **piece) = nullptr;
  void *context = nullptr;
};

// The bytes of a view, all in one piece.
struct ViewSource {
  std::string_view rest;
  static size_t Next(void *context, const char **piece);
  ByteSource Source() { return {Next, this}; }
};

// Every piece into file; 0 or the errno value. Async-signal-safe.
int WriteAllFrom(Handle file, ByteSource source);

}  // namespace os
