// How large a window's text may be. Positions in it are 32 bits (TextPos), so
// a text buffer refuses to grow past what they count; a file read for a window
// must be smaller still, leaving room for the blanks a re-indentation adds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace sim {

// The most bytes a file read for a window may hold (4 GB, 4 GiB less some 295 MB).
inline constexpr size_t kMaxWindowFileBytes = 4'000'000'000;
// The most bytes a text buffer holds: every position up to its end is a TextPos.
inline constexpr size_t kMaxTextBufferBytes = UINT32_MAX;

// A text that would grow past kMaxTextBufferBytes. A bad_alloc, so that every
// place which gives up cleanly when memory runs out gives up on it too.
class TextTooLarge : public std::bad_alloc {
 public:
  const char *what() const noexcept override;
};

// A size as a person reads it: "999 bytes", "64 MB", "5.4 GB" (units of 1000).
std::string SizeText(uint64_t bytes);

// "it is too large (5.4 GB, the most is 4 GB)"
std::string TooLargeReason(uint64_t bytes, uint64_t most);

}  // namespace sim
