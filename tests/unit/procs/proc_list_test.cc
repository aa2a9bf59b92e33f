// Shift+F11: the procedure list built from a window's text, shown beside it,
// reused while valid; and the scan of one chunk on its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/popups.h"
#include "procs/proc_list.h"
#include "support/crlf_text.h"
#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

using Items = std::vector<std::pair<std::string, int>>;  // prompt, line

// Foundation supplies the host, its log and the memory the tests control; SwitchOn must come
// before any key is typed. ShowList presses the key and reads back what the popup showed from the
// log.
class ProcedureListTest : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    SwitchOn();
  }
  // Shift+F11 with the popup answered by choice; the items it showed, with the
  // line of each; none when no popup ran.
  std::optional<Items> ShowList(std::optional<size_t> choice = std::nullopt) {
    // The log keeps growing through a test, so a popup ran only if the count of runs differs after
    // the key.
    const size_t runs = log().popupRuns.size();
    host().QueueChoice(choice);
    Type("{SHIFT+F11}");
    // Takes back an answer that no popup used. Left in the queue, it could answer the popup of a
    // later call.
    host().TakeQueuedChoice();
    if (log().popupRuns.size() == runs) return std::nullopt;
    const sim::PopupRunRecord &run = log().popupRuns.back();
    Items items;
    for (size_t i = 0; i < run.items.size(); ++i) {
      const ProcList &list = gLibrary.procs.list;
      // Only the first itemCount entries of lineTable belong to this list. The item that stands
      // for "no procedures" is not counted and so gets line -1.
      items.emplace_back(run.items[i], i < list.itemCount ? list.lineTable[i] : -1);
    }
    return items;
  }
  // Counts from the start of the log, so a caller compares the values before and after a step.
  int BusyShows() {
    int shows = 0;
    for (const sim::PopupStateRecord &state : log().popupStates) {
      if (state.popup == gLibrary.host.busyIndicator && state.selector == sim::kPopupShow) ++shows;
    }
    return shows;
  }
};

TEST_P(ProcedureListTest, ListsTheDefinitionsInTextOrder) {
  struct Case {
    const char *text;
    Items items;
  };
  // The word must be whole and followed by a blank, in any letter case: PROC, PROCEDURES and
  // FUNCTIONx list nothing. A name runs to the next blank and is cut to 20 characters, then a
  // function gets "()", which is how "Calc(a, b)" becomes "Calc(a,()". The texts have two line
  // ends or more, because a shorter one shows no list at all.
  const Case cases[] = {
      {"PROCEDURE Main\n  procedure tidy\nx = 1\nFUNCTION Calc\n\n",
       {{"Main", 0}, {"tidy", 1}, {"Calc()", 3}}},
      {"PROC Main\nPROCEDURES x\nPRIVATE x\nFUNCTIONx\nFUNCTION\n\n", {{kNoProcedures, -1}}},
      {"FUNCTION Calc(a, b)\n\n", {{"Calc(a,()", 0}}},
      {"PROCEDURE AVeryLongProcedureNameIndeed\n\n", {{"AVeryLongProcedureNa", 0}}},
      {"\t\tPROCEDURE Tabbed\n   =  PROCEDURE Spaced\n* PROCEDURE Comment\n\n", {{"Tabbed", 0}}},
      {"= PROCEDURE First\nPROCEDURE\tByTab\nfUnCtIoN   mixed\n\n", {{"First", 0}, {"ByTab", 1}, {"mixed()", 2}}},
      {"x\n\n\nPROCEDURE Later\n\n", {{"Later", 3}}},
  };
  for (const Case &c : cases) {
    OpenWindow("T.PRG", CrLf(c.text));
    EXPECT_EQ(ShowList(), c.items) << c.text;
  }
}

TEST_P(ProcedureListTest, GoesToTheChosenDefinition) {
  const WindowHandle w = OpenWindow("T.PRG", CrLf("* top\nPROCEDURE One\nreturn\nPROCEDURE Two\nreturn\n"));
  SetCursor({4, 2});
  ShowList(1);
  EXPECT_EQ(Window(w).LineColumnOf(Cursor()), (sim::LineColumn{3, 0}));
  EXPECT_EQ(gLibrary.host.savedPos, Window(w).PosOf({3, 0}));
  EXPECT_EQ(gLibrary.settings.transferResult, kProcListDone);

  SetCursor({4, 2});
  ShowList(std::nullopt);
  EXPECT_EQ(Window(w).LineColumnOf(Cursor()), (sim::LineColumn{4, 2})) << "left without a choice";
}

TEST_P(ProcedureListTest, ChoosingTheNoProceduresItemDoesNothing) {
  const WindowHandle w = OpenWindow("T.PRG", CrLf("a\nb\nc\n"));
  SetCursor({2, 1});
  // Item 0 is the only one here and has no line behind it, so choosing it must leave the cursor
  // alone.
  ShowList(0);
  EXPECT_EQ(Window(w).LineColumnOf(Cursor()), (sim::LineColumn{2, 1}));
}

TEST_P(ProcedureListTest, PopupStandsBesideTheWindowWithTheBusyIndicatorUp) {
  const WindowHandle w = OpenWindow("T.PRG", CrLf("PROCEDURE A\n\n"));
  Window(w).Move(10, 5);
  ShowList();
  const PopupId list = gLibrary.procs.list.popup;
  const sim::Popup *popup = host().popups().Find(list);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->column, 12);
  EXPECT_EQ(popup->row, windows() ? 8 : 6);
  EXPECT_FALSE(popup->shown) << "hidden after the run";
  // The busy indicator is shown before the list runs and hidden after it.
  std::vector<std::pair<PopupId, int16_t>> states;
  for (const sim::PopupStateRecord &s : log().popupStates) states.emplace_back(s.popup, s.selector);
  const PopupId busy = gLibrary.host.busyIndicator;
  // Only the last three records are compared. The busy indicator goes up first and comes down
  // after the list is hidden, so it covers the whole run.
  const std::vector<std::pair<PopupId, int16_t>> tail = {
      {busy, sim::kPopupShow}, {list, sim::kPopupHide}, {busy, sim::kPopupHide}};
  ASSERT_GE(states.size(), tail.size());
  EXPECT_EQ(std::vector(states.end() - static_cast<long>(tail.size()), states.end()), tail);
}

TEST_P(ProcedureListTest, AValidListIsShownAgainWithItsLastChoice) {
  OpenWindow("T.PRG", CrLf("PROCEDURE A\nPROCEDURE B\nPROCEDURE C\n"));
  std::vector<ItemId> lastChoices;
  // The chooser notes which item the popup offers as the last choice and then picks index 2. The
  // first run offers 0, and the second, on the same popup, offers 2.
  host().SetPopupChooser([&](const sim::Popup &, ItemId last) {
    lastChoices.push_back(last);
    return std::optional<size_t>(2);
  });
  ShowList();
  const PopupId first = gLibrary.procs.list.popup;
  const int shows = BusyShows();
  ShowList();
  EXPECT_EQ(gLibrary.procs.list.popup, first);
  EXPECT_EQ(BusyShows(), shows) << "no scan, no busy indicator";
  EXPECT_EQ(lastChoices, (std::vector<ItemId>{0, 2}));

  // A changed line count, another window, or a re-indentation: a new list.
  Type("{END}{ENTER}");
  ShowList();
  const PopupId second = gLibrary.procs.list.popup;
  EXPECT_NE(second, first);
  EXPECT_EQ(host().popups().Find(first), nullptr) << "the old list is released";
  Type("{CTRL+I}");
  ShowList();
  EXPECT_NE(gLibrary.procs.list.popup, second);
  const PopupId third = gLibrary.procs.list.popup;
  // The text has the same lines as the first window had at the start, but a list belongs to its
  // window and must be built anew for this one.
  OpenWindow("U.PRG", CrLf("PROCEDURE A\nPROCEDURE B\nPROCEDURE C\n"));
  ShowList();
  EXPECT_NE(gLibrary.procs.list.popup, third);
}

TEST_P(ProcedureListTest, ATextEndingInItsFirstTwoLinesListsNothing) {
  // The texts hold no line end or just one. The busy indicator still goes up once, since the
  // shortness is found only after the work has begun, and transferResult tells this case from a
  // lack of memory.
  for (const char *text : {"", "PROCEDURE A", "PROCEDURE A\r\nPROCEDURE B"}) {
    OpenWindow("T.PRG", text);
    const int shows = BusyShows();
    EXPECT_EQ(ShowList(), std::nullopt) << text;
    EXPECT_EQ(gLibrary.settings.transferResult, kProcListTooShort) << text;
    EXPECT_EQ(BusyShows(), shows + 1) << text;
  }
}

TEST_P(ProcedureListTest, NoMemoryForTheScanShowsNothing) {
  OpenWindow("T.PRG", CrLf("PROCEDURE A\n\n"));
  ShowList();
  // The added line makes the list invalid. Without it the second call would show the first list
  // again and ask for no memory.
  Type("{END}{ENTER}");
  memory().FailRequest(1);
  EXPECT_EQ(ShowList(), std::nullopt);
  EXPECT_EQ(gLibrary.settings.transferResult, kProcListNoMemory);
  // The flag must be off after the failure, or the next key would show a list that was never
  // finished.
  EXPECT_FALSE(TestFlag(kProcListValid));
  EXPECT_EQ(host().popups().Shown().size(), 0u);
}

TEST_P(ProcedureListTest, LinesAreCountedAcrossChunks) {
  std::string text;
  Items expected;
  for (int line = 0; line < 6000; ++line) {
    if (line % 500 == 7) {
      text += "PROCEDURE P" + std::to_string(line) + "\r\n";
      expected.emplace_back("P" + std::to_string(line), line);
    } else {
      text += "  x = x + " + std::to_string(line) + "\r\n";
    }
  }
  OpenWindow("T.PRG", text);
  EXPECT_EQ(ShowList(), expected);
}

// A line longer than a piece cannot end a chunk; the scan goes on past it.
TEST_P(ProcedureListTest, ALineLongerThanAPieceDoesNotStallTheScan) {
  const std::string text = "PROCEDURE Before\r\n* " + std::string(40000, 'x') + "\r\nFUNCTION After\r\n" +
                           "PROCEDURE " + std::string(20000, 'L') + "\r\nPROCEDURE Last\r\n\r\n";
  OpenWindow("T.PRG", text);
  EXPECT_EQ(ShowList(), (Items{{"Before", 0}, {"After()", 2}, {std::string(20, 'L'), 3}, {"Last", 4}}));
}

// Past the 16-bit line range every text reads as the same last line: a list
// kept on that ground would send the cursor to lines that have moved.
TEST_P(ProcedureListTest, ATextPastTheLineRangeIsScannedAgainEachTime) {
  std::string text = "* top\r\nPROCEDURE Early\r\n";
  while (text.size() < 70000 * 3) text += "x\r\n";
  const WindowHandle w = OpenWindow("T.PRG", text);
  ShowList();
  SetCursor({0, 0});
  Type("{ENTER}");
  EXPECT_EQ(ShowList(0), (Items{{"Early", 2}}));
  EXPECT_EQ(Window(w).LineColumnOf(Cursor()).line, 2u);
}

TEST_P(ProcedureListTest, DefinitionsPastTheTableAreLeftOut) {
  std::string text;
  for (int i = 0; i < kProcLineTableSize + 10; ++i) text += "PROCEDURE P" + std::to_string(i) + "\r\n";
  OpenWindow("T.PRG", text + "\r\n");
  const std::optional<Items> items = ShowList(kProcLineTableSize - 1);
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), static_cast<size_t>(kProcLineTableSize));
  EXPECT_EQ(items->back(), (std::pair<std::string, int>{"P511", 511}));
  EXPECT_EQ(CursorLineColumn().line, 511u);
}

// Calls ScanChunk without the key or the window text. ScanChunk adds to the popup and the count in
// the library's list, so both must be set up here first.
class ScanChunkTest : public Foundation {
 protected:
  void SetUp() override {
    Foundation::SetUp();
    SwitchOn();
    gLibrary.procs.list.popup = NewPopup();
    gLibrary.procs.list.itemCount = 0;
  }
  // Scans bytes held in a block of exactly their size.
  std::vector<std::string> Scan(std::string_view bytes, uint16_t &lineCounter) {
    // Copied so that the block ends with the last byte, where a memory checker can notice a read
    // past it.
    std::vector<char> chunk(bytes.begin(), bytes.end());
    ScanChunk(chunk.data(), static_cast<uint32_t>(chunk.size()), lineCounter);
    std::vector<std::string> prompts;
    for (const sim::PopupItem &item : host().popups().Find(gLibrary.procs.list.popup)->items) {
      prompts.push_back(item.prompt);
    }
    return prompts;
  }
};

TEST_P(ScanChunkTest, StaysWithinTheChunk) {
  struct Case {
    std::string bytes;
    std::vector<std::string> prompts;
  };
  // The chunk may end anywhere, even within the word. "PROCEDURE" without a blank lists nothing,
  // while with one it gives an item with an empty name. Where char is signed, 0xD0 is -48 and
  // would pass a plain "not above a blank" test.
  const Case cases[] = {
      {"P", {}},
      {"PROCEDU", {}},
      {"PROCEDURE", {}},
      {"PROCEDURE ", {""}},
      {"PROCEDURE Name", {"Name"}},
      {"x\r\nPR", {}},
      {"x\r\n   ", {}},
      {"x\r\nFUNCTION f\r\n", {"f()"}},
      {"\xD0PROCEDURE A\r\n", {}},  // a high byte is no blank
      {"\xD0\r\nPROCEDURE A\r\n", {"A"}},
  };
  for (const Case &c : cases) {
    // Scan returns everything the popup holds, so a case needs an empty one to show its own items
    // only.
    gLibrary.procs.list.popup = NewPopup();
    gLibrary.procs.list.itemCount = 0;
    uint16_t lineCounter = 0;
    EXPECT_EQ(Scan(c.bytes, lineCounter), c.prompts) << c.bytes;
  }
}

TEST_P(ScanChunkTest, CountsTheLinesBeforeTheChunksLastLineEnd) {
  uint16_t lineCounter = 0;
  Scan("a\r\nb\r\nPROCEDURE X\r\n", lineCounter);
  EXPECT_EQ(lineCounter, 3);
  EXPECT_EQ(gLibrary.procs.list.lineTable[0], 2);
  Scan("PROCEDURE Y\r\n", lineCounter);
  EXPECT_EQ(lineCounter, 4);
  EXPECT_EQ(gLibrary.procs.list.lineTable[1], 3);
}

// A TEST_P body runs only once its suite is instantiated, so a new fixture of this kind needs a
// line like these.
VORK_BOTH_BINDINGS(ProcedureListTest);
VORK_BOTH_BINDINGS(ScanChunkTest);

}  // namespace
}  // namespace vork_test
