// The output of one expansion, built in the LineBuffer. Writing never goes past
// the buffer's capacity: what does not fit marks the output as overflowed, and
// an overflowed output is never inserted.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorkdemo {

class ExpansionOutput {
 public:
  ExpansionOutput(char *buffer, uint16_t capacity) : buffer_(buffer), capacity_(capacity) {}

  char *Data() { return buffer_; }
  uint16_t Length() const { return length_; }
  uint16_t Capacity() const { return capacity_; }
  uint16_t Room() const { return static_cast<uint16_t>(capacity_ - length_); }
  bool Overflowed() const { return overflowed_; }

  void Put(char c);
  void Append(std::string_view text);
  // Copies length bytes from an earlier place of the output to its end.
  void Repeat(uint16_t place, uint16_t length);
  // Moves the end back (dropping what follows) or on over bytes written there by others.
  void SetLength(uint16_t length);
  // For text others wrote here that did not fit.
  void MarkOverflowed() { overflowed_ = true; }

 private:
  char *buffer_;
  uint16_t capacity_;
  uint16_t length_ = 0;
  bool overflowed_ = false;
};

}  // namespace vorkdemo
