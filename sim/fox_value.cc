/*
 * Builds values whose type and type letter agree, and prints them; the members a type does not use
 * keep their defaults, so that the memberwise comparison finds equal values equal.
 */
#include "fox_value.h"

namespace sim {

FoxValue FoxValue::Int(int32_t n) {
  FoxValue v;
  v.type = Type::Integer;
  v.integer = n;
  v.typeLetter = kValueInteger;
  return v;
}

FoxValue FoxValue::Bool(bool b) {
  FoxValue v;
  v.type = Type::Logical;
  v.logical = b;
  v.typeLetter = kValueLogical;
  return v;
}

FoxValue FoxValue::Text(std::string s) {
  FoxValue v;
  v.type = Type::Character;
  v.text = std::move(s);
  v.typeLetter = kValueCharacter;
  return v;
}

std::string FormatFoxValue(const FoxValue &value) {
  switch (value.type) {
    case FoxValue::Type::Integer: return std::to_string(value.integer);
    case FoxValue::Type::Logical: return value.logical ? ".T." : ".F.";
    case FoxValue::Type::Character: return value.text;
    case FoxValue::Type::Other: break;
  }
  // The letter goes second, so the string joins characters instead of adding numbers.
  return std::string("<type ") + value.typeLetter + ">";
}

}  // namespace sim
