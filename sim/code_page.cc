#include "code_page.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace sim {
namespace {

constexpr size_t kBytes = 256;
constexpr char32_t kUndefined = 0xFFFFFFFF;

struct CodePageTable {
  int number;
  std::array<char32_t, kBytes> characters;
};

// Made at build time from iconv, so every build reads and writes the same bytes.
constexpr CodePageTable kTables[] = {
#include "code_page_tables.inc"
};

constexpr auto kNumbers = [] {
  std::array<int, std::size(kTables)> numbers{};
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = kTables[i].number;
  return numbers;
}();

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
  const auto table = std::find_if(std::begin(kTables), std::end(kTables),
                                  [number](const CodePageTable &t) { return t.number == number; });
  if (table == std::end(kTables)) return nullptr;
  auto it = pages.find(number);
  if (it == pages.end()) {
    std::unique_ptr<CodePage> page(new CodePage(number));
    page->Load(table->characters);
    it = pages.emplace(number, std::move(page)).first;
  }
  return it->second.get();
}

void CodePage::Load(std::span<const char32_t, kBytes> characters) {
  for (size_t b = 0; b < kBytes; ++b) {
    if (characters[b] == kUndefined) continue;
    characters_[b] = characters[b];
    bytes_.emplace_back(characters[b], static_cast<uint8_t>(b));
  }
  std::sort(bytes_.begin(), bytes_.end());
  for (size_t b = 0; b < kBytes; ++b) {
    upper_[b] = static_cast<uint8_t>(b);
    if (!characters_[b]) continue;
    if (const std::optional<uint8_t> capital = ByteOf(CapitalOf(*characters_[b]))) upper_[b] = *capital;
  }
}

std::optional<char32_t> CodePage::CharacterOf(uint8_t byte) const { return characters_[byte]; }

std::optional<uint8_t> CodePage::ByteOf(char32_t character) const {
  const auto it = std::lower_bound(bytes_.begin(), bytes_.end(), std::make_pair(character, uint8_t{0}));
  if (it == bytes_.end() || it->first != character) return std::nullopt;
  return it->second;
}

}  // namespace sim
