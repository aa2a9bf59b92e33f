// VORKCALL through the host: every command's reading of its parameters, the
// caps of the text fields, the AppendPoint and the numbers outside the table.
#include <gtest/gtest.h>

#include <string>

#include "settings/vorkcall.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

class VorkcallCommands : public Foundation {};

// Each command reads its flag when no value comes, stores it when one comes, and only reads when
// two do. The two-value call passes true while the flag is still false, so a store would show in
// the result.
TEST_P(VorkcallCommands, BitCommandsChangeOnlyWithOneValue) {
  struct Case {
    int number;
    Flag flag;
  };
  const Case cases[] = {{0, kAutosaveOn},        {13, kExpandOnSpace},    {14, kNoAutoClose},
                        {17, kCaseFollowsCapsLock}, {30, kOption30},      {33, kIndentProcBodies},
                        {34, kIndentCaseLines},  {35, kDropBlankLines},   {37, kIndentFuncBodies},
                        {39, kOption39}};
  for (const Case &c : cases) {
    EXPECT_EQ(Vorkcall({I(c.number)}), L(false)) << c.number;
    EXPECT_EQ(Vorkcall({I(c.number), L(true), I(1)}), L(false)) << c.number;  // two values: no change
    EXPECT_EQ(Vorkcall({I(c.number), L(true)}), L(true)) << c.number;
    EXPECT_TRUE(TestFlag(c.flag)) << c.number;
    EXPECT_EQ(Vorkcall({I(c.number)}), L(true)) << c.number;
    EXPECT_EQ(Vorkcall({I(c.number), L(false)}), L(false)) << c.number;
  }
  // Each row ends by storing false, so a bit still set here would belong to a flag that some
  // command changed besides its own.
  EXPECT_EQ(gLibrary.flags.first, 0);
  EXPECT_EQ(gLibrary.flags.third, 0);
}

TEST_P(VorkcallCommands, HotKeyWordsFollowTheirCommandNumbers) {
  // command number -> HotKeyTable word
  const int words[][2] = {{6, 0},   {5, 1},   {4, 2},   {3, 3},   {7, 4},   {8, 5},   {9, 6},   {10, 7},  {15, 8},
                          {16, 9},  {22, 10}, {21, 11}, {29, 12}, {31, 13}, {36, 14}, {38, 15}, {40, 16}};
  // Adding the word's index makes every stored code different, 0x3000 for word 0 up to 0x3010 for
  // word 16, so a store to the wrong word shows. The extra parameter 9 does not stop the store,
  // unlike with the bit commands.
  for (const auto &[number, word] : words) {
    const KeyCode before = gLibrary.frame.hotKeys[word];
    EXPECT_EQ(Vorkcall({I(number)}), I(before)) << number;
    EXPECT_EQ(Vorkcall({I(number), I(0x3000 + word), I(9)}), I(0x3000 + word)) << number;  // with a value
    EXPECT_EQ(gLibrary.frame.hotKeys[word], 0x3000 + word) << number;
  }
  // No command in the table above reaches words 17 and 18, so they must come through all those
  // stores unchanged.
  EXPECT_EQ(gLibrary.frame.hotKeys[17], 0x1188);
  EXPECT_EQ(gLibrary.frame.hotKeys[18], 0x2017);
  EXPECT_EQ(Vorkcall({I(6), I(0x2005)}), I(8197));
  EXPECT_EQ(Vorkcall({I(6), I(0x12345)}), I(0x2345));  // low 16 bits
}

TEST_P(VorkcallCommands, ByteSettingsKeepTheLowEightBits) {
  EXPECT_EQ(Vorkcall({I(11)}), I(9));
  EXPECT_EQ(Vorkcall({I(11), I(288)}), I(32));
  EXPECT_EQ(Vorkcall({I(12), I(4), I(1)}), I(1));  // two values: no change
  EXPECT_EQ(Vorkcall({I(12), I(-1)}), I(255));
}

TEST_P(VorkcallCommands, AutosaveMinutesSetTheTicks) {
  EXPECT_EQ(Vorkcall({I(1)}), I(5));
  // The 5400 holds only until the first store: storing 5 minutes at the end gives 5462. A value of
  // -3 is 65533 as an unsigned 16-bit number and meets the same cap of 60 as 75 does.
  EXPECT_EQ(gLibrary.settings.autosaveTicks, 5400);
  EXPECT_EQ(Vorkcall({I(1), I(75)}), I(60));
  EXPECT_EQ(gLibrary.settings.autosaveTicks, 65526);
  EXPECT_EQ(Vorkcall({I(1), I(-3)}), I(60));
  EXPECT_EQ(Vorkcall({I(1), I(5), I(0)}), I(5));  // with a value: the extra does not matter
  EXPECT_EQ(gLibrary.settings.autosaveTicks, 5462);
}

TEST_P(VorkcallCommands, TextFieldsAreCutToTheirCapacity) {
  struct Case {
    int number;
    size_t capacity;
  };
  const Case cases[] = {{18, 39}, {19, 39}, {20, 39}, {23, 79}, {26, 79}, {42, 79}, {43, 1024}};
  for (const Case &c : cases) {
    // The fill letter differs for each field (18 gives S, 42 gives Q), so text from another field
    // would be seen. The later store of ab must read back as two bytes, with nothing of the long
    // text behind it.
    const std::string longText(2000, static_cast<char>('A' + c.number % 26));
    EXPECT_EQ(Vorkcall({I(c.number), C(longText)}), C(longText.substr(0, c.capacity))) << c.number;
    EXPECT_EQ(Vorkcall({I(c.number)}), C(longText.substr(0, c.capacity))) << c.number;
    EXPECT_EQ(Vorkcall({I(c.number), C("ab")}), C("ab")) << c.number;
  }
}

TEST_P(VorkcallCommands, DefaultTexts) {
  EXPECT_EQ(Vorkcall({I(2)}), C("VORKDEMO.EXP"));
  EXPECT_EQ(Vorkcall({I(26)}), C("VORKDEMO.SGS"));
  EXPECT_EQ(Vorkcall({I(23)}), C(""));
  EXPECT_EQ(Vorkcall({I(42)}), C(""));
}

// Command 44 adds its text at the AppendPoint, which a non-empty store to a text field moves to
// the end of what was stored. So the x goes behind the comma, and " too" joins Me because the
// empty store through command 20 did not move the point.
TEST_P(VorkcallCommands, AppendPointFollowsNonEmptyStores) {
  Vorkcall({I(44), C("DO ASK")});  // at load: the start of PromptStatement
  EXPECT_EQ(Vorkcall({I(42)}), C("DO ASK"));
  Vorkcall({I(42), C("DO P WITH 0,")});
  EXPECT_EQ(Vorkcall({I(44), C("x")}), C(""));
  EXPECT_EQ(Vorkcall({I(42)}), C("DO P WITH 0,x"));
  Vorkcall({I(19), C("Me")});
  Vorkcall({I(20), C("")});  // an empty store leaves the AppendPoint behind AuthLine
  EXPECT_EQ(Vorkcall({I(20)}), C(""));
  Vorkcall({I(44), C(" too")});
  EXPECT_EQ(Vorkcall({I(19)}), C("Me too"));
  EXPECT_EQ(Vorkcall({I(20)}), C(""));
}

TEST_P(VorkcallCommands, AppendingNeverPassesTheFieldsEnd) {
  Vorkcall({I(18), C(std::string(39, 'v'))});  // the AppendPoint on VersLine's last byte
  Vorkcall({I(44), C("overflow")});
  EXPECT_EQ(Vorkcall({I(18)}), C(std::string(39, 'v')));
  EXPECT_EQ(Vorkcall({I(19)}), C(gLibrary.settings.authLine));  // the next field untouched
  EXPECT_NE(std::string(gLibrary.settings.authLine), "overflow");

  // A store is cut to 79 bytes, but appending may use the whole field: 79 + 28 = 107 bytes, and
  // the terminator makes 108.
  Vorkcall({I(42), C(std::string(79, 'p'))});
  Vorkcall({I(44), C(std::string(100, 'q'))});
  EXPECT_EQ(Vorkcall({I(42)}), C(std::string(79, 'p') + std::string(28, 'q')));  // 108-byte field

  Vorkcall({I(43), C(std::string(1000, 'l'))});
  Vorkcall({I(44), C(std::string(100, 'm'))});
  EXPECT_EQ(Vorkcall({I(43)}), C(std::string(1000, 'l') + std::string(24, 'm')));
}

TEST_P(VorkcallCommands, AnswerWithEscSetsCancelExpansion) {
  Vorkcall({I(44), C("x"), I(13)});
  EXPECT_FALSE(TestFlag(kCancelExpansion));
  Vorkcall({I(44), C(""), I(27 + 256)});  // low 8 bits
  EXPECT_TRUE(TestFlag(kCancelExpansion));
}

TEST_P(VorkcallCommands, RequestsAndTheirResults) {
  // With two values the delete flag stays off, with one it goes on, and both calls return true.
  // Command 41 makes a request only when a value comes; 70000 keeps its low 16 bits, 4464.
  EXPECT_EQ(Vorkcall({I(24), L(true), L(true)}), L(true));
  EXPECT_TRUE(TestFlag(kReadFileRequest));
  EXPECT_FALSE(TestFlag(kDeleteAfterRead));
  EXPECT_EQ(Vorkcall({I(24), L(true)}), L(true));
  EXPECT_TRUE(TestFlag(kDeleteAfterRead));
  EXPECT_EQ(Vorkcall({I(25)}), L(true));
  EXPECT_TRUE(TestFlag(kWriteBlockRequest));
  EXPECT_EQ(Vorkcall({I(41)}), I(0));
  EXPECT_FALSE(TestFlag(kGoToLineRequest));
  EXPECT_EQ(Vorkcall({I(41), I(70000)}), I(70000 & 0xFFFF));
  EXPECT_TRUE(TestFlag(kGoToLineRequest));
}

TEST_P(VorkcallCommands, AbbreviationFileThatCannotBeUsed) {
  Vorkcall({I(13), L(true)});
  EXPECT_EQ(Vorkcall({I(2), C("NO_SUCH_FILE.EXP")}), C(""));
  EXPECT_FALSE(TestFlag(kExpandOnSpace));
  // Set again before each case, because the failed load has just cleared it and the next check
  // would otherwise pass without the command doing anything.
  Vorkcall({I(13), L(true)});
  EXPECT_EQ(Vorkcall({I(2), C(std::string(78, 'N'))}), C(""));  // longer than the field
  EXPECT_FALSE(TestFlag(kExpandOnSpace));
  Vorkcall({I(13), L(true)});
  EXPECT_EQ(Vorkcall({I(2), C("")}), C(""));
  EXPECT_FALSE(TestFlag(kExpandOnSpace));
}

TEST_P(VorkcallCommands, CursorLine) {
  Vorkcall({I(43), C("kept line\r\nrest")});
  host().OpenWindow("", "x\r\n");  // not served: the LineBuffer is what it was
  EXPECT_EQ(Vorkcall({I(32)}), C("kept line"));
  const WindowHandle w = OpenServed("A.PRG", "first\r\n\tUSE\x01 tab\r\n");
  // The first line takes positions 0 to 6 with its CR LF, so 9 lies in the second. The tab and the
  // 0x01 are left out of the result.
  Window(w).MoveCursor(9);
  EXPECT_EQ(Vorkcall({I(32)}), C("USE tab"));
}

TEST_P(VorkcallCommands, NumbersOutsideTheTableRunNothing) {
  const StateFlags before = gLibrary.flags;
  // Cut to 16 bits, 65536 and 65536 + 13 would become 0 and 13, both bit commands that would
  // return true here.
  for (int32_t n : {45, -1, 65536, 65536 + 13}) {
    EXPECT_EQ(Vorkcall({I(n), L(true)}), L(false)) << n;
  }
  EXPECT_EQ(gLibrary.flags.first, before.first);
  EXPECT_EQ(gLibrary.flags.second, before.second);
}

VORK_BOTH_BINDINGS(VorkcallCommands);

// Records FoxPro would not build, handed to the routine directly: reading them
// must stay within the record and its block.
class OddParameters : public Foundation {
 protected:
  // Results given outside a host call are misuse the host notes.
  void SetUp() override {
    Foundation::SetUp();
    expectCleanHost = false;
  }
  // Calls the routine itself with a zeroed block, so the host has no part in preparing the values.
  // The first value is the command number, and the list must fit the block's values array.
  void Run(std::initializer_list<Value> values) {
    ParameterBlock block{};
    block.count = static_cast<uint16_t>(values.size());
    int i = 0;
    for (const Value &v : values) block.values[i++] = v;
    VORKCALL(&block);
  }
  static Value Number(int32_t n) {
    Value v{};
    v.type = kValueInteger;
    v.integer = n;
    return v;
  }
};

TEST_P(OddParameters, TextReadingsStayInBounds) {
  Value noHandle{};
  noHandle.type = kValueCharacter;
  noHandle.length = 500;  // a length without a block
  Run({Number(23), noHandle});
  EXPECT_STREQ(gLibrary.settings.transferFileName, "");

  // Command 26 starts out with VORKDEMO.SGS, so the empty field shows that a value of the wrong
  // type is stored as an empty text, its stray length ignored.
  Value integer = Number(1234);
  integer.length = 900;
  integer.handle = 1;  // not a text: its handle is not followed
  Run({Number(26), integer});
  EXPECT_STREQ(gLibrary.settings.scrapFileName, "");

  ParameterBlock none{};
  VORKCALL(&none);  // not even a command number
  VORKCALL(nullptr);
}

VORK_BOTH_BINDINGS(OddParameters);

}  // namespace
}  // namespace vork_test
