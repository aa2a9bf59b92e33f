#include "abbrev/expansion_output.h"

#include <cstring>

namespace vorkdemo {

void ExpansionOutput::Put(char c) {
  if (length_ >= capacity_) {
    overflowed_ = true;
    return;
  }
  buffer_[length_++] = c;
}

void ExpansionOutput::Append(std::string_view text) {
  // A text goes in whole or not at all.
  if (text.size() > Room()) {
    overflowed_ = true;
    return;
  }
  std::memcpy(buffer_ + length_, text.data(), text.size());
  length_ = static_cast<uint16_t>(length_ + text.size());
}

void ExpansionOutput::Repeat(uint16_t place, uint16_t length) {
  // A range outside the written part is ignored and does not count as overflow.
  if (place > length_ || length > length_ - place) return;
  if (length > Room()) {
    overflowed_ = true;
    return;
  }
  std::memmove(buffer_ + length_, buffer_ + place, length);
  length_ = static_cast<uint16_t>(length_ + length);
}

void ExpansionOutput::SetLength(uint16_t length) { length_ = length <= capacity_ ? length : capacity_; }

}  // namespace vorkdemo
