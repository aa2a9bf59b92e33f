/*
 * Checks how a header template is filled in, from the clock reading to the finished text.
 * FormatDateTimeTexts turns a reading into texts of fixed width, FindHeaderToken maps a name in
 * braces to its token through a hash, and FillHeaderTemplate copies the template and puts each
 * token's text in its place. The texts come from gLibrary: date and time, settings lines and the
 * editor's file name. The fixture resets and fills that state before each test, so a test can
 * change one field and then call Fill.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "abbrev/date_time_texts.h"
#include "abbrev/header_template.h"
#include "abbrev/header_token.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

// The numbers of a reading run from year, month and day to hour, minute and second. The last one,
// 99 in the first case, appears in none of the texts.
struct DateTimeCase {
  LocalDateTime now;
  const char *date, *edate, *time, *ampm, *year;
};

// Hours 0 and 12 are both written as 12, with "am" and "pm", and 13 becomes "01". The short dates
// keep two digits of the year, so 2000 gives "00".
TEST(DateTimeTexts, FormatsEveryText) {
  const DateTimeCase cases[] = {
      {{2024, 3, 5, 13, 5, 9, 99}, "03/05/24", "05/03/24", "13:05:09", "01:05:09 pm", "2024"},
      {{2024, 3, 5, 0, 30, 15, 0}, "03/05/24", "05/03/24", "00:30:15", "12:30:15 am", "2024"},
      {{2024, 3, 5, 12, 0, 0, 0}, "03/05/24", "05/03/24", "12:00:00", "12:00:00 pm", "2024"},
      {{2000, 12, 31, 11, 59, 59, 0}, "12/31/00", "31/12/00", "11:59:59", "11:59:59 am", "2000"},
      {{2023, 1, 9, 23, 0, 1, 0}, "01/09/23", "09/01/23", "23:00:01", "11:00:01 pm", "2023"},
  };
  for (const DateTimeCase &c : cases) {
    DateTimeTexts texts;
    FormatDateTimeTexts(c.now, texts);
    EXPECT_STREQ(texts.date, c.date);
    EXPECT_STREQ(texts.edate, c.edate);
    EXPECT_STREQ(texts.time, c.time);
    EXPECT_STREQ(texts.ampm, c.ampm);
    EXPECT_STREQ(texts.year, c.year);
  }
}

// 65535 has five digits and 255 has three, yet the texts must keep their widths of 4, 8 and 11, or
// they would run over their fields.
TEST(DateTimeTexts, OutOfRangeClockValuesStayInTheirFields) {
  DateTimeTexts texts;
  FormatDateTimeTexts({65535, 255, 255, 255, 255, 255, 255}, texts);
  EXPECT_EQ(std::strlen(texts.date), 8u);
  EXPECT_EQ(std::strlen(texts.ampm), 11u);
  EXPECT_EQ(std::strlen(texts.year), 4u);
}

TEST(HeaderToken, NamesMatchWhateverTheirCase) {
  for (const char *name : {"date", "DATE", "Date", "dAtE"}) {
    const HeaderToken *token = FindHeaderToken(name, 4);
    ASSERT_NE(token, nullptr) << name;
    EXPECT_STREQ(token->name, "DATE");
  }
  EXPECT_EQ(FindHeaderToken("NAME", 4), nullptr);
  EXPECT_EQ(FindHeaderToken("", 0), nullptr);
  EXPECT_EQ(HeaderHash("edate", 5), 0x0A03);
}

// The lookup compares hashes and not letters. "AAOS" has the hash of DATE, so {aaos} in a template
// is replaced by the date.
TEST(HeaderToken, AnyNameWithATokensHashIsThatToken) {
  const HeaderToken *token = FindHeaderToken("AAOS", 4);
  ASSERT_NE(token, nullptr);
  EXPECT_STREQ(token->name, "DATE");
}

class HeaderTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come first, as it would wipe the texts set below.
    ResetLibraryState();
    FormatDateTimeTexts({2024, 3, 5, 13, 5, 9, 0}, gLibrary.abbrev.dateTime);
    std::strcpy(gLibrary.settings.copyLine, "(c) Us");
    std::strcpy(gLibrary.settings.authLine, "Ann");
    std::strcpy(gLibrary.settings.versLine, "v2");
    std::strcpy(gLibrary.host.env.fileName, "C:\\APP\\MAIN.PRG");
  }
  // A smaller capacity lets a test reach the limit with a short text. The overflow flag is kept
  // because the output object is gone after the return.
  std::string Fill(const std::string &text, uint16_t capacity = kLineBufferSize) {
    ExpansionOutput output(buffer_, capacity);
    FillHeaderTemplate(text, output);
    overflowed_ = output.Overflowed();
    return std::string(output.Data(), output.Length());
  }
  char buffer_[kLineBufferSize + 1] = {};
  bool overflowed_ = false;
};

TEST_F(HeaderTemplate, ReplacesEveryToken) {
  EXPECT_EQ(Fill("{PROG} {VERS} {AUTH} {COPY}\r\n{DATE} {EDATE} {TIME} {AMPM} {YEAR}"),
            "C:\\APP\\MAIN.PRG v2 Ann (c) Us\r\n03/05/24 05/03/24 13:05:09 01:05:09 pm 2024");
}

TEST_F(HeaderTemplate, LeavesUnknownAndUnclosedBracesAndPlainMarks) {
  EXPECT_EQ(Fill("{NAME} {date} {Date} {aaos} {"), "{NAME} 03/05/24 03/05/24 03/05/24 {");
  // The first brace starts no known name and is copied as it is; the search goes on with the
  // second.
  EXPECT_EQ(Fill("{{DATE}"), "{03/05/24");
  EXPECT_EQ(Fill("a(\x10<<x>>##\xFB"), "a(\x10<<x>>##\xFB");
}

TEST_F(HeaderTemplate, EmptyTextsLeaveNothing) {
  gLibrary.settings.copyLine[0] = 0;
  EXPECT_EQ(Fill("[{COPY}]"), "[]");
}

TEST_F(HeaderTemplate, UnterminatedFileNameIsCutAtItsField) {
  // No zero is left in the field, so the copy has to stop at the field's size.
  std::memset(gLibrary.host.env.fileName, 'A', kEditorFileNameSize);
  EXPECT_EQ(Fill("{PROG}"), std::string(kEditorFileNameSize, 'A'));
}

TEST_F(HeaderTemplate, OutputLongerThanTheBufferOverflows) {
  // Three places are left for four digits. The year is left out whole and not cut to "202".
  EXPECT_EQ(Fill("ab{YEAR}", 5), "ab");
  EXPECT_TRUE(overflowed_);
  EXPECT_EQ(Fill("ab{YEAR}", 6), "ab2024");
  EXPECT_FALSE(overflowed_);
}

}  // namespace
