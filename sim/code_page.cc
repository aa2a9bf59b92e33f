#include "code_page.h"

#include <iconv.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace sim {
namespace {

constexpr int kNumbers[] = {437, 850, 1252};
constexpr size_t kUtf32Bytes = 4;
constexpr unsigned kBitsPerByte = 8;
constexpr size_t kBytes = 256;

std::string IconvName(int number) { return "CP" + std::to_string(number); }

// The capital of a small letter of the scripts these code pages hold (Latin,
// Greek), as Unicode maps it one to one; anything else is itself.
char32_t CapitalOf(char32_t c) {
  constexpr char32_t kCaseDistance = 0x20;
  constexpr char32_t kSmallYDiaeresis = 0xFF, kCapitalYDiaeresis = 0x178, kDivision = 0xF7;
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != kDivision)) return c - kCaseDistance;
  if (c == kSmallYDiaeresis) return kCapitalYDiaeresis;
  // Latin Extended-A: pairs of capital and small, the small one odd in the
  // first and third runs, even in the second and fourth (dotless i has none).
  const bool smallOdd = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool smallEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((smallOdd && (c & 1)) || (smallEven && !(c & 1))) return c - 1;
  constexpr char32_t kGreekAlpha = 0x3B1, kGreekOmega = 0x3C9, kGreekFinalSigma = 0x3C2;
  if (c >= kGreekAlpha && c <= kGreekOmega && c != kGreekFinalSigma) return c - kCaseDistance;
  return c;
}

}  // namespace

std::span<const int> CodePage::Numbers() { return kNumbers; }

const CodePage *CodePage::Find(int number) {
  static std::map<int, std::unique_ptr<CodePage>> pages;
  if (std::find(std::begin(kNumbers), std::end(kNumbers), number) == std::end(kNumbers)) return nullptr;
  auto it = pages.find(number);
  if (it == pages.end()) {
    std::unique_ptr<CodePage> page(new CodePage(number));
    if (!page->Load()) page.reset();
    it = pages.emplace(number, std::move(page)).first;
  }
  return it->second.get();
}

bool CodePage::Load() {
  iconv_t cd = iconv_open("UTF-32LE", IconvName(number_).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (size_t b = 0; b < kBytes; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[kUtf32Bytes * 2] = {};
    char *inPtr = &in, *outPtr = reinterpret_cast<char *>(out);
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // One byte, one character, or the byte is undefined.
    if (done == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != kUtf32Bytes) continue;
    char32_t c = 0;
    for (size_t k = kUtf32Bytes; k-- > 0;) c = c << kBitsPerByte | out[k];
    characters_[b] = c;
    bytes_.emplace_back(c, static_cast<uint8_t>(b));
  }
  iconv_close(cd);
  std::sort(bytes_.begin(), bytes_.end());
  for (size_t b = 0; b < kBytes; ++b) {
    upper_[b] = static_cast<uint8_t>(b);
    if (!characters_[b]) continue;
    if (const std::optional<uint8_t> capital = ByteOf(CapitalOf(*characters_[b]))) upper_[b] = *capital;
  }
  return !bytes_.empty();
}

std::optional<char32_t> CodePage::CharacterOf(uint8_t byte) const { return characters_[byte]; }

std::optional<uint8_t> CodePage::ByteOf(char32_t character) const {
  const auto it = std::lower_bound(bytes_.begin(), bytes_.end(), std::make_pair(character, uint8_t{0}));
  if (it == bytes_.end() || it->first != character) return std::nullopt;
  return it->second;
}

}  // namespace sim
