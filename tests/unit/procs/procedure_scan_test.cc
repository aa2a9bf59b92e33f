// sim::ScanProcedures: the library's procedure list read through the stand-in,
// with full names and lines counted by LF.
#include "drive/procedure_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/library_fixture.h"

namespace vork_test {
namespace {

using drive::DefinitionKind;
// name, item, kind, line from 0
using Found = std::vector<std::tuple<std::string, std::string, DefinitionKind, sim::LineNumber>>;

class ProcedureScanTest : public LibraryFixture {
 protected:
  Found Scan(const std::string &text) {
    Found found;
    for (const drive::ProcedureDefinition &d : drive::ScanProcedures(host(), "T.PRG", text)) {
      found.emplace_back(d.name, d.item, d.kind, d.line);
    }
    return found;
  }
};

constexpr auto kProc = DefinitionKind::Procedure;
constexpr auto kFunc = DefinitionKind::Function;

TEST_F(ProcedureScanTest, GivesNamesAsWrittenWithTheListsItems) {
  SwitchOn();
  struct Case {
    std::string text;
    Found found;
  };
  const std::string longName = "AVeryLongProcedureNameIndeed";
  const Case cases[] = {
      {"* top\nPROCEDURE Main\nFUNCTION Calc(a, b)\nPROCEDURE " + longName + " && note\n\tfunction lower_case\n\n",
       {{"Main", "Main", kProc, 1},
        {"Calc", "Calc(a,()", kFunc, 2},
        {longName, longName.substr(0, 20), kProc, 3},
        {"lower_case", "lower_case()", kFunc, 4}}},
      {"PROCEDURE Tail()\r\nFUNCTION   Spaced\r\n\r\n", {{"Tail", "Tail()", kProc, 0}, {"Spaced", "Spaced()", kFunc, 1}}},
      {"PROC Main\nx = 1\n\n", {}},
      {"PROCEDURE Short\nx", {}},  // the text ends within its first two lines
  };
  for (const Case &c : cases) EXPECT_EQ(Scan(c.text), c.found) << c.text;
}

// Every definition, also where the list would show none: on a last line
// without a line end, in a text that ends within its second line, and in the
// last lines of a long text that go to the list as a piece of their own.
TEST_F(ProcedureScanTest, AllDefinitionsAreFoundInShortTextsAndShortLastPieces) {
  SwitchOn();
  std::string longText;
  for (int i = 0; i < 65000; ++i) longText += "x = 1\r\n";
  const struct {
    std::string text;
    std::vector<std::pair<std::string, sim::LineNumber>> found;
  } cases[] = {
      {"PROCEDURE One", {{"One", 0}}},
      {"PROCEDURE Short\nx", {{"Short", 0}}},
      {"x\r\nFUNCTION Second\r\n", {{"Second", 1}}},
      {"x\r\ny\r\nPROCEDURE A\r\nPROCEDURE Unended", {{"A", 2}, {"Unended", 3}}},
      {longText + "PROCEDURE Late\r\n", {{"Late", 65000}}},
  };
  for (const auto &c : cases) {
    std::vector<std::pair<std::string, sim::LineNumber>> found;
    for (const drive::ProcedureDefinition &d : drive::ScanAllProcedures(host(), "T.PRG", c.text)) {
      found.emplace_back(d.name, d.line);
    }
    EXPECT_EQ(found, c.found) << c.text.substr(c.text.size() > 40 ? c.text.size() - 40 : 0);
  }
}

// Lines end at their LFs, as editors and the indentation engine count them: a
// lone CR is a character of its line, and a PROCEDURE after it is no definition.
TEST_F(ProcedureScanTest, CountsLinesByLineFeedsAlsoAfterLoneCarriageReturns) {
  SwitchOn();
  const std::string longLine = std::string(17000, 'x') + "\rPROCEDURE Unseen\r" + std::string(500, 'y');
  struct Case {
    std::string text;
    Found found;
  };
  const Case cases[] = {
      {"x = 1\rPROCEDURE B\r\nPROCEDURE C\r\n\r\r\nPROCEDURE D\r\n\r\n",
       {{"C", "C", kProc, 1}, {"D", "D", kProc, 3}}},
      {"x\r\r\r\r\r\rPROCEDURE E\nx\nPROCEDURE G\n\n", {{"G", "G", kProc, 2}}},
      // A line longer than the library's piece is looked at by its start only:
      // it counts none of the CRs past the start and lists nothing there.
      {"PROCEDURE A\n" + longLine + "\nPROCEDURE F\n\n", {{"A", "A", kProc, 0}, {"F", "F", kProc, 2}}},
  };
  for (const Case &c : cases) EXPECT_EQ(Scan(c.text), c.found) << c.text.substr(0, 60);
}

// The list counts 65,535 lines: a definition past them is not listed, one on
// the last it counts is, and whether it holds one or not the items and lines
// are the list's (in a shorter window of those lines when its list is the same).
TEST_F(ProcedureScanTest, ListsWhatTheListCountsInALongerText) {
  SwitchOn();
  struct Case {
    size_t lines;
    std::vector<sim::LineNumber> definitions;
    Found found;
  };
  const Case cases[] = {
      {65535,
       {3, 65533, 65534},
       {{"P3", "P3", kProc, 3}, {"P65533", "P65533", kProc, 65533}, {"P65534", "P65534", kProc, 65534}}},
      {70000, {3, 65533, 65535}, {{"P3", "P3", kProc, 3}, {"P65533", "P65533", kProc, 65533}}},
      {70000, {65534, 65536}, {{"P65534", "P65534", kProc, 65534}}},
  };
  for (const Case &c : cases) {
    for (const char *end : {"\r\n", "\n"}) {
      std::string text;
      for (size_t line = 0, next = 0; line < c.lines; ++line) {
        const bool defined = next < c.definitions.size() && c.definitions[next] == line;
        text += defined ? "PROCEDURE P" + std::to_string(line) : "x = 1";
        text += end;
        next += defined;
      }
      EXPECT_EQ(Scan(text), c.found) << c.lines << " lines";
    }
  }
}

TEST_F(ProcedureScanTest, LeavesTheHostAsItWas) {
  SwitchOn();
  const WindowHandle own = OpenWindow("OWN.PRG", "x\r\n\r\n\r\n");
  int asked = 0;
  host().SetPopupChooser([&asked](const sim::Popup &, ItemId) {
    ++asked;
    return std::optional<size_t>();
  });
  const size_t runs = log().popupRuns.size();
  EXPECT_EQ(Scan("PROCEDURE A\nPROCEDURE B\n\n").size(), 2u);
  EXPECT_EQ(log().popupRuns.size(), runs);
  EXPECT_EQ(host().FrontWindow()->handle(), own);
  EXPECT_EQ(asked, 0);
  Type("{SHIFT+F11}");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(log().popupRuns.size(), runs + 1);
}

}  // namespace
}  // namespace vork_test
