// FoxValue: a FoxPro value as a script or a front end writes it (integer,
// logical, character), and the conversions to and from the kit's Value record.
#pragma once

#include <cstdint>
#include <string>

#include "kit/value.h"

namespace sim {

struct FoxValue {
  enum class Type { Integer, Logical, Character, Other };
  Type type = Type::Logical;
  int32_t integer = 0;
  bool logical = false;
  std::string text;
  char typeLetter = kValueLogical;  // the record's type letter (for Other)

  static FoxValue Int(int32_t n);
  static FoxValue Bool(bool b);
  static FoxValue Text(std::string s);
  friend bool operator==(const FoxValue &, const FoxValue &) = default;
};

// As FoxPro prints it with '?': .T./.F., integers in decimal, texts as they are;
// other types as <type X>.
std::string FormatFoxValue(const FoxValue &value);

}  // namespace sim
