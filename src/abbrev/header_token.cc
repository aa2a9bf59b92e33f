#include "abbrev/header_token.h"

#include "editor/field_text.h"
#include "library_state.h"

namespace vorkdemo {

namespace {

std::string_view CopyText() { return FieldText(gLibrary.settings.copyLine); }
std::string_view AuthText() { return FieldText(gLibrary.settings.authLine); }
std::string_view VersText() { return FieldText(gLibrary.settings.versLine); }
std::string_view DateText() { return FieldText(gLibrary.abbrev.dateTime.date); }
std::string_view TimeText() { return FieldText(gLibrary.abbrev.dateTime.time); }
std::string_view EdateText() { return FieldText(gLibrary.abbrev.dateTime.edate); }
std::string_view AmpmText() { return FieldText(gLibrary.abbrev.dateTime.ampm); }
std::string_view YearText() { return FieldText(gLibrary.abbrev.dateTime.year); }
std::string_view ProgText() { return FieldText(gLibrary.host.env.fileName); }

// To add a token: a row with its name, its hash and the function giving its text.
constexpr HeaderToken kHeaderTokens[] = {
    {"COPY", 0x04D7, CopyText},
    {"AUTH", 0x07B4, AuthText},
    {"VERS", 0x0A61, VersText},
    {"DATE", 0x04B3, DateText},
    {"TIME", 0x085D, TimeText},
    {"PROG", 0x08D3, ProgText},
    {"EDATE", 0x0A03, EdateText},
    {"AMPM", 0x056B, AmpmText},
    {"YEAR", 0x0BF8, YearText},
};

// Recomputes every row's hash while compiling, so a mistyped one stops the build. DATE, for
// example, runs through 0x00CC, 0x015B and 0x0272 to 0x04B3.
constexpr bool HashesMatchNames() {
  for (const HeaderToken &token : kHeaderTokens) {
    uint32_t length = 0;
    while (token.name[length] != 0) ++length;
    if (HeaderHash(token.name, length) != token.hash) return false;
  }
  return true;
}
static_assert(HashesMatchNames(), "every token's hash is the hash of its name");

}  // namespace

std::span<const HeaderToken> HeaderTokens() { return kHeaderTokens; }

// Only hashes are compared, never the letters, and the first equal row wins. A new token therefore
// needs a hash that no other row has.
const HeaderToken *FindHeaderToken(const char *name, uint32_t length) {
  uint16_t hash = HeaderHash(name, length);
  for (const HeaderToken &token : kHeaderTokens) {
    if (token.hash == hash) return &token;
  }
  return nullptr;
}

}  // namespace vorkdemo
