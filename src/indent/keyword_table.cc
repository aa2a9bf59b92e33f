#include "indent/keyword_table.h"

#include "editor/text_bytes.h"
#include "indent/indent_rules.h"
#include "indent/keyword_hash.h"

namespace vorkdemo {

// To add a keyword: append a row; its hash must differ from every other row's.
// Entry 0 is lower case and so never matches an (upper-cased) token.
constexpr KeywordEntry kKeywordTable[kKeywordCount] = {
    {"null", 0x0000, RulePlain},
    {"DO", 0x0155, RuleDo},
    {"IF", 0x0180, RuleOpen},
    {"FOR", 0x0408, RuleOpen},
    {"ELSE", 0x0465, RuleOuter},
    {"CASE", 0x0469, RuleCase},
    {"CALL", 0x05E0, RulePlain},
    {"EXIT", 0x07BA, RulePlain},
    {"NEXT", 0x0888, RuleClose},
    {"QUIT", 0x08EE, RulePlain},
    {"TEXT", 0x0918, RuleText},
    {"LOOP", 0x0936, RulePlain},
    {"ENDIF", 0x09F0, RuleEndIf},
    {"ENDDO", 0x0A05, RuleClose},
    {"PROCEDURE", 0x1147, RuleProcedure},
    {"WHILE", 0x17B3, RuleWhile},
    {"RETURN", 0x2242, RuleReturn},
    {"ENDTEXT", 0x25D8, RuleEndText},
    {"ENDCASE", 0x29A9, RuleEndCase},
    {"OTHERWISE", 0xE169, RuleOuter},
    {"ENDFOR", 0x13A8, RuleClose},
    {"END", 0x026C, RuleEndIf},
    {"SCAN", 0x0914, RuleOpen},
    {"ENDSCAN", 0x25D4, RuleClose},
    {"FUNCTION", 0x67B0, RuleFunction},
};

namespace {

// Row 0 is skipped: its 0x0000 is not the hash of its text. DO folds to 0x00CC, then to 0x0155.
constexpr bool HashesMatchTexts() {
  for (int i = 1; i < kKeywordCount; ++i) {
    if (kKeywordTable[i].hash != KeywordHash(kKeywordTable[i].text)) return false;
  }
  return true;
}
static_assert(HashesMatchTexts(), "a keyword's hash must be KeywordHash of its text");

// KeywordWithHash compares hashes alone, so the later of two rows with one hash could never be
// found.
constexpr bool HashesDiffer() {
  for (int i = 0; i < kKeywordCount; ++i) {
    for (int j = i + 1; j < kKeywordCount; ++j) {
      if (kKeywordTable[i].hash == kKeywordTable[j].hash) return false;
    }
  }
  return true;
}
static_assert(HashesDiffer(), "no two keywords may share a hash");
static_assert(kHashSlots > kKeywordCount, "an open-addressed table needs an empty slot");

constexpr KeywordSlots MakeKeywordSlots() {
  KeywordSlots slots{};
  // Zeroed slots would all name row 0, so they are marked empty first.
  for (int8_t &row : slots.row) row = kNoKeyword;
  for (int i = 0; i < kKeywordCount; ++i) {
    // ENDDO and WHILE both hash to slot 45, so WHILE, the later row, goes to 46. KeywordWithHash
    // must probe in the same steps.
    int slot = HashSlotOf(kKeywordTable[i].hash);
    while (slots.row[slot] != kNoKeyword) slot = (slot + 1) & (kHashSlots - 1);
    slots.row[slot] = static_cast<int8_t>(i);
  }
  return slots;
}

// A row inserted above ENDTEXT would move it off this index.
static_assert(kKeywordTable[kKeywordEndText].text == "ENDTEXT");

// Keywords are upper case; entry 0, in lower case, begins no token.
constexpr KeywordStarts MakeKeywordStarts() {
  KeywordStarts starts{};
  for (int i = 1; i < kKeywordCount; ++i) {
    const std::string_view text = kKeywordTable[i].text;
    // DO sets bit 14, for O, under both D and d.
    const uint32_t bit = uint32_t{1} << (text[1] - 'A');
    for (char first : {text[0], LowerCaseByte(text[0])}) starts.secondLetters[static_cast<unsigned char>(first)] |= bit;
  }
  return starts;
}

constexpr bool StartsAreLetters() {
  for (int i = 1; i < kKeywordCount; ++i) {
    const std::string_view text = kKeywordTable[i].text;
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'Z' || text[1] < 'A' || text[1] > 'Z') return false;
  }
  return true;
}
static_assert(StartsAreLetters(), "the first two characters of every keyword must be capital letters");

}  // namespace

// The header's extern declarations give these constexpr tables external linkage, which they would
// not have by default.
constexpr KeywordSlots kKeywordSlots = MakeKeywordSlots();
constexpr KeywordStarts kKeywordStarts = MakeKeywordStarts();

}  // namespace vorkdemo
