#include "sim/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace sim {
namespace {

// Every form the terminal, the language server and the JSON writer meet: a
// well-formed one gives its character and length, any other its first byte
// alone (length 0), whatever follows.
TEST(Utf8, WellFormedSequencesAndTheFirstByteOfAnyOther) {
  const struct {
    std::string bytes;
    char32_t character;
    size_t length;
  } cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA9", U'\u00E9', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\xC0\x80", 0, 0},              // overlong two bytes
      {"\xE0\x80\x80", 0, 0},          // overlong three
      {"\xF0\x80\x80\x80", 0, 0},      // overlong four
      {"\xED\xA0\x80", 0, 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},      // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},      // no lead byte
      {"\x80", 0, 0},                  // a stray continuation
      {"\xE2\x82", 0, 0},              // cut short by the end
      {"\xE2\x41\xAC", 0, 0},          // cut short by another character
  };
  for (const auto &c : cases) {
    const Utf8Sequence s = DecodeUtf8(c.bytes, 0);
    EXPECT_EQ(s.length, c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(s.character, c.character) << c.bytes;
    }
  }
  // From inside a text, and never past its end.
  EXPECT_EQ(DecodeUtf8(std::string_view("x\xC3\xA9", 3), 1).length, 2u);
  EXPECT_EQ(DecodeUtf8(std::string_view("x\xC3\xA9", 2), 1).length, 0u);
}

}  // namespace
}  // namespace sim
