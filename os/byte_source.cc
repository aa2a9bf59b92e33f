/*
 * Writes a ByteSource to a file piece by piece until an empty piece, a refusal or a failed write.
 */
#include "os/byte_source.h"

#include <cerrno>
#include <cstdint>

namespace os {

size_t ViewSource::Next(void *context, const char **piece) {
  auto *self = static_cast<ViewSource *>(context);
  *piece = self->rest.data();
  const size_t n = self->rest.size();
  self->rest = {};
  return n;
}

int WriteAllFrom(Handle file, ByteSource source) {
  for (;;) {
    const char *piece = nullptr;
    const size_t n = source.next(source.context, &piece);
    // EIO stands in when errno is 0, which would read as success.
    if (n == SIZE_MAX) return errno ? errno : EIO;
    if (n == 0) return 0;
    if (!WriteAll(file, std::string_view(piece, n))) return errno;
  }
}

}  // namespace os
