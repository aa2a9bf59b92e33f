// The structure outline the stand-in makes from the library's answers: a
// scratch re-indentation's levels and the classifier beside the function table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drive/structure_scan.h"
#include "sim/host.h"

namespace {

// Ends every line with CR LF, the last one too. The arguments are bare pointers, so a line built
// as std::string(...).c_str() at the call lives just long enough, to the end of that full
// expression.
std::string Lines(std::initializer_list<const char *> lines) {
  std::string text;
  for (const char *line : lines) text += std::string(line) + "\r\n";
  return text;
}

// "LINE:KEYWORD-LINE" per structure, "LINE:KEYWORD-open" when unclosed,
// middles as "+LINE".
std::string Shape(const sim::StructureOutline &outline) {
  std::string shape;
  for (const sim::OutlineStructure &s : outline.structures) {
    if (!shape.empty()) shape += ' ';
    shape += std::to_string(s.opener.line) + ":" + s.keyword;
    for (const sim::KeywordPlace &m : s.middles) shape += "+" + std::to_string(m.line);
    // The end is read only for a closed structure; an open one shows the closer it still waits
    // for, as in 1:IF-open>ENDIF.
    shape += s.closed ? "-" + std::to_string(s.end.line) : "-open>" + s.closer;
  }
  return shape;
}

// Each test runs once per deliverable with a driver of its own, but all texts within a test go
// through that one driver, so nothing of an earlier scan may show in a later outline.
class StructureOutlineTest : public testing::TestWithParam<drive::Deliverable> {
 protected:
  void SetUp() override {
    std::string error;
    drive::ReindentOptions options;
    options.deliverable = GetParam();
    ASSERT_TRUE(driver_.Start(options, error)) << error;
  }
  sim::StructureOutline Outline(const std::string &text) { return drive::ScanStructures(driver_, "T.PRG", text); }
  drive::ReindentDriver driver_;
};

TEST_P(StructureOutlineTest, StructuresAsTheEngineNestsThem) {
  struct Case {
    const char *what;
    std::string text;
    const char *shape;
  };
  // PROCEDURE leaves the IF above it unclosed. A line after a trailing ; belongs to the statement
  // before it, so its IF opens nothing. The IF and ENDDO inside TEXT are skipped, and the outer IF
  // still finds its end: 0:IF-5.
  const Case cases[] = {
      {"nested, with middles",
       Lines({"IF a", "DO CASE", "CASE b", "x", "OTHERWISE", "ENDCASE", "ELSE", "FOR i = 1 TO 3", "NEXT", "ENDIF"}),
       "0:IF+6-9 1:CASE+2+4-5 7:FOR-8"},
      {"cut by a PROCEDURE", Lines({"PROC one", "IF a", "DO WHILE b", "ENDDO", "PROCEDURE two", "RETURN"}),
       "1:IF-open>ENDIF 2:WHILE-3"},
      {"open at the end", Lines({"SCAN", "  x", "  * ENDSCAN"}), "0:SCAN-open>ENDSCAN"},
      {"opened and closed on its line", Lines({"DO WHILE .T. END", "x"}), ""},
      {"continued lines are no statements", Lines({"x = a + ;", "IF b", "y"}), ""},
      {"a TEXT body holds no structure", Lines({"IF a", "TEXT", "IF b", "ENDDO", "ENDTEXT", "ENDIF"}),
       "0:IF-5 1:TEXT-4"},
      {"a TEXT left open", Lines({"TEXT", "IF b"}), "0:TEXT-open>ENDTEXT"},
      {"a long line between", Lines({"IF a", std::string(300, 'y').c_str(), "ENDIF"}).c_str(), "0:IF-2"},
  };
  for (const Case &c : cases) EXPECT_EQ(Shape(Outline(c.text)), c.shape) << c.what;
}

TEST_P(StructureOutlineTest, StrayClosersShortFormsAndLongLines) {
  const sim::StructureOutline outline = Outline(Lines({
      "ENDIF",                // closes nothing
      "IF a",                 //
      "ENDI",                 // short: the IF stays open
      "PROC x",               //
      "  do whil .t.",        //
      "  OTHE",               //
      "PROCESS = 1",          // an ordinary word
      "ENDTEXT",              // no TEXT is open
      "PROCEDURE y",          // ends the IF
      "  endcase",            //
      ("x = '" + std::string(260, 'z') + "'").c_str(),
  }));
  std::vector<std::string> stray;
  for (const sim::StrayCloser &s : outline.strayClosers) stray.push_back(std::to_string(s.place.line) + s.keyword);
  EXPECT_EQ(stray, (std::vector<std::string>{"0ENDIF", "7ENDTEXT", "9ENDCASE"}));
  std::vector<std::string> shortForms;
  for (const sim::ShortForm &s : outline.shortForms) {
    // Column and length mark the short word itself: in "  do whil .t." the word whil begins at
    // column 5 and is 4 long, giving 4:5:4WHILE.
    shortForms.push_back(std::to_string(s.place.line) + ":" + std::to_string(s.place.column) + ":" +
                         std::to_string(s.place.length) + s.fullForm);
  }
  EXPECT_EQ(shortForms, (std::vector<std::string>{"2:0:4ENDIF", "3:0:4PROCEDURE", "4:5:4WHILE", "5:2:4OTHERWISE"}));
  EXPECT_EQ(outline.longLines, std::vector<uint32_t>{10});
  EXPECT_EQ(Shape(outline), "1:IF-open>ENDIF");
  ASSERT_EQ(outline.structures.size(), 1u);
  EXPECT_EQ(outline.structures[0].lastLine, 7u);
}

// The server keeps an outline for every open document as long as its text
// stands: the vectors hold what they found and no room to grow.
TEST_P(StructureOutlineTest, KeepsNoRoomToGrow) {
  std::string text;
  // ENDI closes nothing, so all 100 IFs stay open, and each round adds to the structures, the
  // short forms and the long lines.
  for (int i = 0; i < 100; ++i) text += Lines({"IF a", "ENDI", "ENDCASE", ("x = '" + std::string(260, 'z') + "'").c_str()});
  const sim::StructureOutline outline = Outline(text);
  // One role per line, 100 rounds of 4. The sizes come first because empty vectors could pass the
  // capacity checks without proving anything.
  ASSERT_EQ(outline.roles.size(), 400u);
  ASSERT_EQ(outline.structures.size(), 100u);
  EXPECT_EQ(outline.roles.capacity(), outline.roles.size());
  EXPECT_EQ(outline.keywords.capacity(), outline.keywords.size());
  EXPECT_EQ(outline.structures.capacity(), outline.structures.size());
  EXPECT_EQ(outline.strayClosers.capacity(), outline.strayClosers.size());
  EXPECT_EQ(outline.shortForms.capacity(), outline.shortForms.size());
  EXPECT_EQ(outline.longLines.capacity(), outline.longLines.size());
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, StructureOutlineTest, testing::Values(drive::Deliverable::Dos, drive::Deliverable::Win));

}  // namespace
