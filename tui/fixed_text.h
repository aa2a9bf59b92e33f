// FixedText: a line of text built in a buffer of fixed size, for signal
// handlers: nothing is allocated, and what does not fit is cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tui {

class FixedText {
 public:
  FixedText(char *buffer, size_t size) : buffer_(buffer), size_(size) {}

  FixedText &Add(std::string_view text);
  // n in decimal, with zeros before it up to width digits.
  FixedText &AddNumber(uint64_t n, int width = 1);
  // The system's text for an error number, untranslated (a signal handler
  // may not look at the locale).
  FixedText &AddError(int error);
  // A name as a terminal may show it: control bytes as '?'.
  FixedText &AddName(std::string_view name);

  std::string_view view() const { return {buffer_, length_}; }
  // Zero-terminated; false when it was cut.
  bool Terminate();
  void Clear() { length_ = 0; }

 private:
  char *buffer_;
  size_t size_;
  size_t length_ = 0;
  bool cut_ = false;
};

}  // namespace tui
