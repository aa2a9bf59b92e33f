#include "indent/keyword_table.h"

#include "indent/find_keyword.h"
#include "indent/indent_rules.h"
#include "indent/keyword_hash.h"

namespace {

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

constexpr bool HashesMatchTexts() {
  for (int i = 1; i < kKeywordCount; ++i) {
    if (kKeywordTable[i].hash != KeywordHash(kKeywordTable[i].text)) return false;
  }
  return true;
}
static_assert(HashesMatchTexts(), "a keyword's hash must be KeywordHash of its text");

// Every token's hash is looked up: an open-addressed table of the rows by hash
// spares a pass over all of them.
constexpr int kHashSlots = 64;
static_assert(kHashSlots > kKeywordCount);
constexpr int SlotOf(uint16_t hash) { return (hash ^ (hash >> 6)) & (kHashSlots - 1); }

struct HashSlots {
  int8_t row[kHashSlots];
  bool unique;
};

constexpr HashSlots MakeHashSlots() {
  HashSlots slots{};
  slots.unique = true;
  for (int8_t &row : slots.row) row = kNoKeyword;
  for (int i = 0; i < kKeywordCount; ++i) {
    int slot = SlotOf(kKeywordTable[i].hash);
    while (slots.row[slot] != kNoKeyword) {
      if (kKeywordTable[slots.row[slot]].hash == kKeywordTable[i].hash) slots.unique = false;
      slot = (slot + 1) & (kHashSlots - 1);
    }
    slots.row[slot] = static_cast<int8_t>(i);
  }
  return slots;
}

constexpr HashSlots kHashSlotTable = MakeHashSlots();
static_assert(kHashSlotTable.unique, "no two keywords may share a hash");

}  // namespace

const KeywordEntry &KeywordAt(int index) { return kKeywordTable[index]; }

int KeywordWithHash(uint16_t hash) {
  for (int slot = SlotOf(hash);; slot = (slot + 1) & (kHashSlots - 1)) {
    const int row = kHashSlotTable.row[slot];
    if (row == kNoKeyword || kKeywordTable[row].hash == hash) return row;
  }
}
