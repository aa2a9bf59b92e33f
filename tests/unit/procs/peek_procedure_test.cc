// Shift+F12: the name at the cursor, its definition in a peek window of its
// own, and following calls from one peek window to the next.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "procs/peek_procedure.h"
#include "unit/host/foundation_fixture.h"
#include "support/crlf_text.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

// NameAt reads forward from the offset and does not look back for the start of a word. It gets the
// length apart from the text, so an offset past the end, such as 9 in the four bytes of "Calc",
// must give an empty name.
TEST(NameAtTheCursor, SkipsBlanksAndTheDoWord) {
  struct Case {
    const char *line;
    uint32_t offset;
    const char *name;
  };
  // In "DO Calc WITH x", offset 0 passes DO and its blank, while offset 4 starts inside the name
  // and gives "alc". Blanks and "=" before a name are skipped, "(" ends it, and ten characters are
  // the most it keeps.
  const Case cases[] = {
      {"DO Calc WITH x\r\n", 0, "Calc"},
      {"DO Calc WITH x\r\n", 3, "Calc"},
      {"do\tCalc\r\n", 0, "Calc"},
      {"DO Calc WITH x\r\n", 4, "alc"},
      {"  = Calc(1)\r\n", 0, "Calc"},
      {"DOIT\r\n", 0, "DOIT"},  // DO is a word only with a blank after it
      {"DO\r\n", 0, ""},
      {"DO", 0, ""},
      {"x = ProcedureNumberEleven()\r\n", 1, "ProcedureN"},
      {"Calc   \r\n", 4, ""},
      {"Calc", 9, ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(NameAt(c.line, static_cast<uint32_t>(std::strlen(c.line)), c.offset), c.name)
        << c.line << " at " << c.offset;
  }
}

class PeekTest : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    SwitchOn();
  }
  WindowHandle Current() const { return gLibrary.host.currentWindow; }
  const PeekState &Peek() const { return gLibrary.procs.peek; }
  // Shift+F12 with the cursor at place; the front window afterwards.
  sim::EditorWindow &PeekAt(sim::LineColumn place) {
    SetCursor(place);
    Type("{SHIFT+F12}");
    // When nothing was opened this is still the window that was in front, so a test that expects a
    // peek window compares handles or labels.
    return Window();
  }
};

// Calculate stands directly before Calc on purpose. A lookup of "Calc" matches both by prefix and
// takes the last of the run, here Calc itself.
constexpr const char *kProgram =
    "DO Calc WITH x\n"      // 0
    "x = Calculate(2)\n"    // 1
    "\n"                    // 2
    "FUNCTION Calculate\n"  // 3
    "RETURN 1\n"            // 4
    "PROCEDURE Calc\n"      // 5
    "PARAMETERS x\n"        // 6
    "RETURN\n"              // 7
    "PROCEDURE Next\n"      // 8
    "DO Calc\n";            // 9

TEST_P(PeekTest, OpensTheDefinitionLabelledWithItsHeading) {
  for (const uint32_t column : {0u, 2u, 3u}) {
    const WindowHandle source = OpenWindow("MAIN.PRG", CrLf(kProgram));
    // The peek window's place follows from the source window's: two columns to the right, and one
    // row down, or three where windows() holds.
    Window(source).Move(10, 5);
    sim::EditorWindow &peek = PeekAt({0, column});
    ASSERT_NE(peek.handle(), source) << column;
    // Up to, not including, the last character before the next definition.
    EXPECT_EQ(ReadFile(kPeekFileName), CrLf("PROCEDURE Calc\nPARAMETERS x\nRETURN\r")) << column;
    EXPECT_EQ(peek.fileName(), kPeekFileName);
    EXPECT_EQ(peek.label(), "PROCEDURE Calc");
    EXPECT_EQ(peek.openMode(), 0);
    EXPECT_EQ(peek.cursor(), 0u);
    EXPECT_EQ(peek.geometry().left, 12);
    EXPECT_EQ(peek.geometry().top, windows() ? 8 : 6);
    EXPECT_EQ(peek.options(), (sim::EditorOptions{0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0}));
    EXPECT_EQ(Current(), peek.handle());
    EXPECT_EQ(Peek().peekWindow, peek.handle());
    EXPECT_EQ(Peek().sourceWindow, source);
    EXPECT_STREQ(gLibrary.settings.transferFileName, kPeekFileName);
    // Both windows go before the next column is tried. With a peek window still in front,
    // Shift+F12 would follow a call from it instead of opening one from a new source.
    host().CloseWindow(peek.handle());
    host().CloseWindow(source);
  }
}

TEST_P(PeekTest, AFunctionIsLabelledAsOne) {
  OpenWindow("MAIN.PRG", CrLf(kProgram));
  EXPECT_EQ(PeekAt({1, 4}).label(), "FUNCTION Calculate");
  EXPECT_EQ(ReadFile(kPeekFileName), "FUNCTION Calculate\r\nRETURN 1\r");
}

TEST_P(PeekTest, APrefixTakesTheLastOfARunOfMatches) {
  // "Calc" also begins "Calculate", so the run of matches is two long and the text shown is that
  // of the second. The label is made from the name looked up: the byte after those four letters in
  // "Calculate()" is "u", not "(", hence PROCEDURE.
  OpenWindow("MAIN.PRG", CrLf("Calc\n\nPROCEDURE Calc\nFUNCTION Calculate\nRETURN\nPROCEDURE Other\n"));
  // The function mark looks at the byte after the name only.
  EXPECT_EQ(PeekAt({0, 0}).label(), "PROCEDURE Calc");
  EXPECT_EQ(ReadFile(kPeekFileName), "FUNCTION Calculate\r\nRETURN\r");
}

TEST_P(PeekTest, ALongNameIsCutToTenAndStillFound) {
  // The lookup uses "ProcedureN", which finds the definition because a prefix is enough. The label
  // shows the cut name too.
  OpenWindow("MAIN.PRG", CrLf("DO ProcedureNumberEleven\n\nPROCEDURE ProcedureNumberEleven\nRETURN\n"));
  EXPECT_EQ(PeekAt({0, 0}).label(), "PROCEDURE ProcedureN");
}

TEST_P(PeekTest, TheLastDefinitionEndsAtTheTextsLastLine) {
  OpenWindow("MAIN.PRG", CrLf(kProgram));
  EXPECT_EQ(PeekAt({8, 10}).label(), "PROCEDURE Next");
  EXPECT_EQ(ReadFile(kPeekFileName), "PROCEDURE Next\r\nDO Calc\r");
}

TEST_P(PeekTest, NamesThatFindNothingOpenNothing) {
  struct Case {
    const char *what;
    sim::LineColumn place;
  };
  // The only definition is Calc, matched with its letter case. A cursor inside the name looks up
  // "alc", and DOIT must not be read as DO followed by IT.
  const std::string text = CrLf("DO calc\nDO Calc WITH x\nDOIT\n\n   \nPROCEDURE Calc\nRETURN\n");
  const Case cases[] = {
      {"letter case differs", {0, 0}}, {"inside the name", {1, 4}}, {"DOIT", {2, 0}},
      {"empty line", {3, 0}},          {"blank line", {4, 1}},
  };
  for (const Case &c : cases) {
    const WindowHandle w = OpenWindow("MAIN.PRG", text);
    // A name left in the LineBuffer from before must not be looked up again.
    std::strcpy(gLibrary.settings.chunk.text, "Calc");
    const size_t count = host().windows().Count();
    PeekAt(c.place);
    EXPECT_EQ(host().windows().Count(), count) << c.what;
    EXPECT_EQ(Current(), w) << c.what;
    host().CloseWindow(w);
  }
}

TEST_P(PeekTest, ATextWithoutDefinitionsExaminesNoItem) {
  OpenWindow("MAIN.PRG", CrLf("DO Calc\n\n\n"));
  const size_t windows = host().windows().Count();
  PeekAt({0, 0});
  EXPECT_EQ(host().windows().Count(), windows);
  // The list popup may still hold its item for a text without procedures. That item is not
  // counted, so a lookup has to go by itemCount.
  EXPECT_EQ(gLibrary.procs.list.itemCount, 0);
}

TEST_P(PeekTest, PressedInThePeekWindowItClosesItAndFollowsTheNextCall) {
  // Second is defined only in the source text and not in the peek window of First, which ends
  // before it. Following the call therefore has to search the source window again.
  const WindowHandle source = OpenWindow("MAIN.PRG", CrLf("DO First\n\nPROCEDURE First\nDO Second\n"
                                                          "PROCEDURE Second\nRETURN\n"));
  const WindowHandle first = PeekAt({0, 0}).handle();
  EXPECT_EQ(Window().label(), "PROCEDURE First");
  sim::EditorWindow &second = PeekAt({1, 0});
  EXPECT_EQ(host().Window(first), nullptr);
  EXPECT_EQ(second.label(), "PROCEDURE Second");
  // The source stays the original window, not the peek window that the call was followed from.
  EXPECT_EQ(Peek().sourceWindow, source);
  EXPECT_EQ(ReadFile(kPeekFileName), "PROCEDURE Second\r\nRETURN\r");

  // On a line that names nothing: closed, back in the source window.
  const WindowHandle secondHandle = second.handle();
  PeekAt({1, 0});
  EXPECT_EQ(host().Window(secondHandle), nullptr);
  EXPECT_EQ(Current(), source);
  EXPECT_EQ(Window().handle(), source);
  EXPECT_EQ(Peek().peekWindow, 0u);
  EXPECT_EQ(gLibrary.host.served.count, 1);
}

TEST_P(PeekTest, ASourceWindowClosedMeanwhileLeavesNothingToFollow) {
  const WindowHandle source = OpenWindow("MAIN.PRG", CrLf(kProgram));
  const WindowHandle peek = PeekAt({0, 0}).handle();
  // Closed through the window list behind the library's back, so sourceWindow still holds the
  // handle of a window that is gone.
  host().windows().Close(source);
  const size_t count = host().windows().Count();
  SetCursor({2, 3});  // on DO Helper, to be looked up in a source that is gone
  Type("{SHIFT+F12}");
  EXPECT_EQ(host().Window(peek), nullptr);
  // One fewer: the peek window was closed and no other was opened in its place.
  EXPECT_EQ(host().windows().Count(), count - 1);
  EXPECT_EQ(Peek().peekWindow, 0u);
}

VORK_BOTH_BINDINGS(PeekTest);

}  // namespace
}  // namespace vork_test
