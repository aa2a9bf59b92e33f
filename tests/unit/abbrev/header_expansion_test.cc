// Header templates expanded through the stand-in: the clock, the window's name
// and the header lines fill the fields; the cursor ends after the header.
#include <gtest/gtest.h>

#include <string>

#include "abbrev_fixture.h"

namespace abbrev_test {
namespace {

class HeaderExpansion : public AbbrevFixture {
 protected:
  // Runs on top of the base set-up because the clock, the three VORKCALL texts and the templates
  // all need the library it prepares. Commands 18, 19 and 20 fill VERS, AUTH and COPY; COPY is
  // deliberately empty.
  void SetUp() override {
    AbbrevFixture::SetUp();
    machine().SetLocalTime({2024, 3, 5, 13, 5, 9, 50});
    VorkCall(18, "Ledger 2.1");
    VorkCall(19, "A. Writer");
    VorkCall(20, "");
    Load({{"HDR", "* {PROG} {date} {EDATE} {Time} {AMPM} {YEAR}\r\n* {VERS}/{AUTH}/{COPY}/{NAME}/{\r\n"},
          {"HDRX", "f(x) <<no prompt>> \x10 \xFB"}});
  }
};

TEST_F(HeaderExpansion, FillsEveryFieldAndLeavesTheCursorAfterIt) {
  OpenWindow("C:\\APP\\MAIN.PRG", "\r\nCODE\r\n");
  SetCursor(TextPos{0});
  Type("hdr ");
  // EDATE puts the day first, so 5 March gives 05/03/24. The empty COPY leaves two slashes side by
  // side, while the unknown {NAME} and the unclosed brace are copied as they stand.
  std::string header = "* C:\\APP\\MAIN.PRG 03/05/24 05/03/24 13:05:09 01:05:09 pm 2024\r\n"
                       "* Ledger 2.1/A. Writer//{NAME}/{\r\n";
  EXPECT_EQ(Text(), header + "\r\nCODE\r\n");
  EXPECT_EQ(Cursor(), header.size());
}

TEST_F(HeaderExpansion, PlainMarksMeanNothingInAHeader) {
  TypeInto("x# = 1", "");
  SetCursor(TextPos{0});
  Type("hdrx ");
  EXPECT_EQ(Text(), "f(x) <<no prompt>> \x10 \xFB" "x# = 1");
  EXPECT_TRUE(prompts.empty());
  // The header is 22 characters long, so the cursor stands between it and the old text, not at a
  // mark inside it.
  EXPECT_EQ(Cursor(), 22u);
}

TEST_F(HeaderExpansion, TimeIsReadAtEveryExpansion) {
  Load({{"HDR", "{TIME}"}});
  TypeInto("", "hdr ");
  EXPECT_EQ(Text(), "13:05:09");
  machine().SetLocalTime({2000, 1, 1, 0, 30, 15, 0});
  TypeInto("", "HDR ");
  EXPECT_EQ(Text(), "00:30:15");
}

TEST_F(HeaderExpansion, CaseOptionAppliesToTheWholeHeader) {
  VorkCall(17, true);
  machine().SetCapsLock(true);
  Load({{"HDR", "* {AMPM} {VERS}"}});
  TypeInto("", "hdr ");
  // With the option on, letters come out in the case opposite to Caps Lock, and that covers
  // filled-in texts too: Ledger turns into ledger here and into LEDGER below.
  EXPECT_EQ(Text(), "* 01:05:09 pm ledger 2.1");
  machine().SetCapsLock(false);
  TypeInto("", "hdr ");
  EXPECT_EQ(Text(), "* 01:05:09 PM LEDGER 2.1");
}

}  // namespace
}  // namespace abbrev_test
