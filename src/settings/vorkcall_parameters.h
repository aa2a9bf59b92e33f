// The parameters of one VORKCALL: the command number and the readings of the
// value and extra value that follow it. The library does not test types; every
// reading stays within the record and the text block it names.
#pragma once

#include <cstdint>

#include "kit/value.h"

namespace vorkdemo {

class VorkcallParameters {
 public:
  explicit VorkcallParameters(const ParameterBlock *block);

  bool hasNumber() const { return count_ >= 1; }
  int32_t number() const { return block_->values[0].integer; }
  // How many parameters follow the command number.
  int following() const { return count_ > 0 ? count_ - 1 : 0; }
  bool withOneValue() const { return following() == 1; }
  bool withAValue() const { return following() >= 1; }
  bool hasExtra() const { return following() >= 2; }

  uint16_t Integer() const;       // low 16 bits of the value's long field
  bool Logical() const;           // the value's length field, non-zero = true
  uint16_t ExtraInteger() const;  // the extra value's integer reading
  // Copies at most maxCount characters of the value's text to dest; gives the
  // count copied. Anything but a text with a block reads as empty.
  uint16_t Text(char *dest, uint16_t maxCount) const;
  uint16_t TextLength() const;  // the characters Text would copy given room for all

 private:
  const Value &value() const { return block_->values[1]; }
  const ParameterBlock *block_;
  int count_;
};

}  // namespace vorkdemo
