// The status line at any width: the name gives way first.
#include "tui/status_line.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

// The ellipsis becomes a single '~', so one character still stands for one cell and the expected
// texts can be counted.
std::string Ascii(const std::u32string &s) {
  std::string out;
  for (char32_t c : s) out += c == U'…' ? std::string("~") : std::string(1, static_cast<char>(c));
  return out;
}

TEST(StatusLine, TheNameIsShortenedFromTheLeftBeforeAnythingElse) {
  StatusParts parts{"C:/WORK/PRGS/AR/ARINVRES.PRG", true, "120:14", {"VORK on"}, {"VORKCALL 1"}, {}};
  const std::pair<int, const char *> cases[] = {
      {80, " C:/WORK/PRGS/AR/ARINVRES.PRG*  120:14  VORK on  VORKCALL 1"},
      {40, " ~/AR/ARINVRES.PRG*  120:14  VORK on"},  // from a folder's start; the result left out whole
      {33, " ~/ARINVRES.PRG*  120:14  VORK on"},
      {22, " ~RG*  120:14  VORK on"},
      {19, " *  120:14  VORK on"},
      {12, " ~G*  120:14"},  // a state that does not fit whole is left out, never cut
  };
  for (const auto &[columns, expected] : cases) {
    EXPECT_EQ(Ascii(FitStatusLine(parts, columns, CodePage::Find(437))), expected) << columns;
  }
}

TEST(StatusLine, AMessageTooLongBesideTheRestTakesTheWholeLine) {
  StatusParts parts{"A.PRG", false, "1:1", {"VORK on"}, {}, "saved A.PRG"};
  EXPECT_EQ(Ascii(FitStatusLine(parts, 40, CodePage::Find(437))), " A.PRG  1:1  VORK on  saved A.PRG");
  parts.message = "cannot save 'A.PRG': No space left on device";
  // The 44-character message does not fit after the 20 cells of the rest, so it replaces them,
  // behind one space and cut to 39 characters.
  EXPECT_EQ(Ascii(FitStatusLine(parts, 40, CodePage::Find(437))), " cannot save 'A.PRG': No space left on d");
}

}  // namespace
}  // namespace tui
