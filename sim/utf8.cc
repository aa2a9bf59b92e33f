#include "utf8.h"

namespace sim {
namespace {

constexpr unsigned char kAsciiLimit = 0x80;
constexpr unsigned char kContinuationMask = 0xC0, kContinuationTag = 0x80;
constexpr unsigned char kTwoByteFirst = 0xC2, kThreeByteFirst = 0xE0, kFourByteFirst = 0xF0, kLeadLast = 0xF4;
constexpr unsigned char kTwoByteLeadMask = 0x1F, kThreeByteLeadMask = 0x0F, kFourByteLeadMask = 0x07;
constexpr unsigned kPayloadBits = 6;
constexpr unsigned char kPayloadMask = 0x3F;
// The least character each length may encode (shorter forms are overlong).
constexpr char32_t kLeastOfThree = 0x800, kLeastOfFour = 0x10000;
constexpr char32_t kSurrogateFirst = 0xD800, kSurrogateLast = 0xDFFF, kLastCharacter = 0x10FFFF;

}  // namespace

Utf8Sequence DecodeUtf8(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < kAsciiLimit) return {lead, 1};
  size_t length = 0;
  char32_t c = 0, least = 0;
  if (lead >= kTwoByteFirst && lead < kThreeByteFirst) {
    length = 2;
    c = lead & kTwoByteLeadMask;
  } else if (lead >= kThreeByteFirst && lead < kFourByteFirst) {
    length = 3;
    c = lead & kThreeByteLeadMask;
    least = kLeastOfThree;
  } else if (lead >= kFourByteFirst && lead <= kLeadLast) {
    length = 4;
    c = lead & kFourByteLeadMask;
    least = kLeastOfFour;
  }
  if (length == 0 || length > text.size() - at) return {};
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if ((b & kContinuationMask) != kContinuationTag) return {};
    c = c << kPayloadBits | (b & kPayloadMask);
  }
  if (c < least || (c >= kSurrogateFirst && c <= kSurrogateLast) || c > kLastCharacter) return {};
  return {c, length};
}

}  // namespace sim
