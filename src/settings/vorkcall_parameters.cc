#include "settings/vorkcall_parameters.h"

#include <algorithm>
#include <cstring>

#include "host/locked_block.h"

namespace vorkdemo {

namespace {
constexpr uint32_t kLowWord = 0xFFFF;
}  // namespace

VorkcallParameters::VorkcallParameters(const ParameterBlock *block)
    : block_(block), count_(block == nullptr ? 0 : std::min<int>(block->count, kMaxParameters)) {}

uint16_t VorkcallParameters::Integer() const { return static_cast<uint16_t>(value().integer & kLowWord); }

bool VorkcallParameters::Logical() const { return value().length != 0; }

uint16_t VorkcallParameters::ExtraInteger() const {
  return static_cast<uint16_t>(block_->values[2].integer & kLowWord);
}

uint16_t VorkcallParameters::TextLength() const {
  const Value &v = value();
  // Only a text record's length counts characters of its block; for any other
  // type the handle and length mean something else and must not be followed.
  return v.type == kValueCharacter && v.handle != 0 ? v.length : 0;
}

uint16_t VorkcallParameters::Text(char *dest, uint16_t maxCount) const {
  const Value &v = value();
  if (TextLength() == 0) return 0;
  const LockedHandle source(v.handle);
  if (source.data() == nullptr) return 0;
  const uint16_t length = v.length;  // the record is packed: no reference into it
  const uint16_t count = std::min(length, maxCount);
  std::memcpy(dest, source.data(), count);
  return count;
}

}  // namespace vorkdemo
