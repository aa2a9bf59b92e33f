/*
 * Appends pieces of text to a caller's buffer; every appender ends in Add, so the limit is checked
 * in one place, and Terminate comes last to close the line.
 */
#include "fixed_text.h"

#include <cstring>

namespace tui {

FixedText &FixedText::Add(std::string_view text) {
  const size_t room = size_ - length_;
  const size_t n = text.size() < room ? text.size() : room;
  std::memcpy(buffer_ + length_, text.data(), n);
  length_ += n;
  // Once set, the mark stays through later calls, so Terminate can report a cut made anywhere in
  // the chain.
  cut_ = cut_ || n < text.size();
  return *this;
}

FixedText &FixedText::AddNumber(uint64_t n, int width) {
  constexpr int kMaxDigits = 20;  // of a 64-bit number
  constexpr uint64_t kBase = 10;
  char digits[kMaxDigits];
  int at = kMaxDigits;
  // Digits are written from the end backwards. The loop runs at least once, so 0 gives "0", and 7
  // with width 2 gives "07".
  do {
    digits[--at] = static_cast<char>('0' + n % kBase);
    n /= kBase;
  } while ((n > 0 || kMaxDigits - at < width) && at > 0);
  return Add(std::string_view(digits + at, static_cast<size_t>(kMaxDigits - at)));
}

FixedText &FixedText::AddError(int error) {
  if (const char *text = strerrordesc_np(error)) return Add(text);
  return Add("error ").AddNumber(static_cast<uint64_t>(error));
}

FixedText &FixedText::AddName(std::string_view name) {
  constexpr unsigned char kFirstShown = 0x20, kDelete = 0x7F;
  for (const char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    const char shown = byte < kFirstShown || byte == kDelete ? '?' : c;
    Add(std::string_view(&shown, 1));
  }
  return *this;
}

bool FixedText::Terminate() {
  if (size_ == 0) return false;
  // A full buffer gives up its last character to the zero, which counts as a cut.
  if (length_ == size_) {
    --length_;
    cut_ = true;
  }
  buffer_[length_] = '\0';
  return !cut_;
}

}  // namespace tui
