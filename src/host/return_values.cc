#include "host/return_values.h"

#include "host/host.h"

namespace vorkdemo {

namespace {
constexpr uint16_t kIntegerWidth = 10;
constexpr uint16_t kLogicalWidth = 1;
constexpr uint16_t kLogicalTrue = 0xFFFF;
constexpr uint16_t kLogicalFalse = 0;
}  // namespace

void ReturnLogical(bool value) {
  Value result{};
  result.type = kValueLogical;
  result.width = kLogicalWidth;
  // The truth value travels in the length field, 0xFFFF or 0.
  result.length = value ? kLogicalTrue : kLogicalFalse;
  HostReturnValue(result);
}

void ReturnInteger(uint16_t value) {
  Value result{};
  result.type = kValueInteger;
  result.width = kIntegerWidth;
  result.integer = value;
  HostReturnValue(result);
}

void ReturnText(const char *text) { HostReturnString(text); }

}  // namespace vorkdemo
