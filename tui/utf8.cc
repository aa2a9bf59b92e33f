/*
 * Decodes one character by its lead byte, gathers six bits from each following byte, then rejects
 * the values UTF-8 forbids. Every rejection consumes just one byte, so the next call resumes at
 * the byte after it.
 */
#include "utf8.h"

namespace tui {
namespace {

constexpr unsigned char kContinuationFirst = 0x80, kContinuationLast = 0xBF;
// C0 and C1 could start only overlong forms; beginning at C2 spares the final check a two-byte
// case.
constexpr unsigned char kTwoByteFirst = 0xC2, kThreeByteFirst = 0xE0, kFourByteFirst = 0xF0, kLeadLast = 0xF4;
constexpr unsigned char kTwoByteLeadMask = 0x1F, kThreeByteLeadMask = 0x0F, kFourByteLeadMask = 0x07;
constexpr unsigned kPayloadBits = 6;
constexpr unsigned char kPayloadMask = 0x3F;
// The least character each length may encode (shorter forms are overlong).
constexpr char32_t kLeastOfThree = 0x800, kLeastOfFour = 0x10000;
constexpr char32_t kSurrogateFirst = 0xD800, kSurrogateLast = 0xDFFF, kLastCharacter = 0x10FFFF;

bool IsContinuation(unsigned char b) { return b >= kContinuationFirst && b <= kContinuationLast; }

}  // namespace

char32_t NextCharacter(std::string_view text, size_t *at) {
  // The caller must keep *at below text.size().
  const auto lead = static_cast<unsigned char>(text[*at]);
  size_t length = 1;
  char32_t c = lead;
  if (lead >= kTwoByteFirst && lead < kThreeByteFirst) {
    length = 2;
    c = lead & kTwoByteLeadMask;
  } else if (lead >= kThreeByteFirst && lead < kFourByteFirst) {
    length = 3;
    c = lead & kThreeByteLeadMask;
  } else if (lead >= kFourByteFirst && lead <= kLeadLast) {
    length = 4;
    c = lead & kFourByteLeadMask;
  }
  // ASCII, stray continuation bytes and sequences cut off by the end of text leave here.
  if (length == 1 || *at + length > text.size()) {
    ++*at;
    return lead;
  }
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(text[*at + k]);
    if (!IsContinuation(b)) {
      ++*at;
      return lead;
    }
    // For E2 82 AC, c goes from 2 to 0x82 to 0x20AC.
    c = c << kPayloadBits | (b & kPayloadMask);
  }
  const bool overlong = (length == 3 && c < kLeastOfThree) || (length == 4 && c < kLeastOfFour);
  if (overlong || (c >= kSurrogateFirst && c <= kSurrogateLast) || c > kLastCharacter) {
    ++*at;
    return lead;
  }
  *at += length;
  return c;
}

}  // namespace tui
