// F2 and a digit store the selection in a scrap; Alt and the digit insert it.
#include <gtest/gtest.h>

#include <string>

#include "editing/scraps.h"
#include "editing_fixture.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

using namespace editing_test;

class Scraps : public EditingFixture {
 protected:
  const Scrap &ScrapAt(int number) { return gLibrary.editing.scraps[number - 1]; }
  std::string ScrapText(int number) {
    const Scrap &scrap = ScrapAt(number);
    return std::string(memory().Bytes(scrap.handle).substr(0, scrap.length));
  }
};

TEST_F(Scraps, SwitchingOnMakesTenEmptyBlocksAndOffFreesThem) {
  for (int n = 1; n <= kScrapCount; ++n) {
    EXPECT_TRUE(memory().IsLive(ScrapAt(n).handle)) << "scrap " << n;
    EXPECT_EQ(ScrapAt(n).length, 0);
  }
  SwitchOff();
  EXPECT_EQ(memory().LiveCount(), 0u);
  for (int n = 1; n <= kScrapCount; ++n) EXPECT_EQ(ScrapAt(n).handle, 0) << "scrap " << n;
}

TEST_F(Scraps, DigitOneToScrapOneAndZeroToScrapTen) {
  const WindowHandle first = Open("alpha beta\n");
  Window().Select(0, 5);
  EXPECT_EQ(Send(kF2, {'1'}), kHandled);
  Window().Select(6, 10);
  EXPECT_EQ(Send(kF2, {'0'}), kHandled);
  EXPECT_EQ(ScrapText(1), "alpha");
  EXPECT_EQ(ScrapText(10), "beta");
  EXPECT_EQ(memory().SizeOf(ScrapAt(1).handle), 16);
  EXPECT_EQ(Selection(first), std::make_pair(TextPos{6}, TextPos{10}));  // the window is left as it was
  EXPECT_EQ(Text(first), CrLf("alpha beta\n"));

  // Inserted in another served window; the key still reaches the host.
  Open("[]\n", "U.PRG");
  SetCursor(1);
  EXPECT_EQ(Send(kAlt0), kNotHandled);
  EXPECT_EQ(Send(kAlt1), kNotHandled);
  EXPECT_EQ(Text(), CrLf("[betaalpha]\n"));
  Type("{ALT+1}");
  EXPECT_EQ(Text(), CrLf("[betaalphaalpha]\n"));
}

TEST_F(Scraps, EmptyScrapInsertsNothing) {
  Open("text\n");
  EXPECT_EQ(Send(kAlt1 + 4), kNotHandled);
  EXPECT_EQ(Text(), CrLf("text\n"));
}

TEST_F(Scraps, NothingStoredWithoutSelectionOrDigit) {
  Open("abc\n");
  Window().Select(0, 3);
  EXPECT_EQ(Send(kF2, {'x'}), kHandled);
  EXPECT_EQ(host().queuedKeyCount(), 0u);  // the key after F2 was taken
  SetCursor(1);
  EXPECT_EQ(Send(kF2, {'2'}), kHandled);
  EXPECT_EQ(host().queuedKeyCount(), 1u);  // without a selection the digit is not read
  host().ClearKeys();
  for (int n = 1; n <= kScrapCount; ++n) EXPECT_EQ(ScrapAt(n).length, 0) << "scrap " << n;
}

TEST_F(Scraps, StoreReplacesAndFailedResizeKeepsTheOldContent) {
  Open("0123456789abcdefghijklmnopqrstuvwxyz\n");
  Window().Select(0, 20);
  Send(kF2, {'3'});
  Window().Select(0, 2);
  Send(kF2, {'3'});
  EXPECT_EQ(ScrapText(3), "01");
  EXPECT_EQ(memory().SizeOf(ScrapAt(3).handle), 16);

  memory().FailRequest(1);
  Window().Select(4, 36);
  Send(kF2, {'3'});
  EXPECT_EQ(ScrapText(3), "01");
  EXPECT_EQ(ScrapAt(3).length, 2);
}

TEST_F(Scraps, LongestSelectionsFitOrAreRefused) {
  const std::string text(kMaxScrapLength + 1, 'q');
  Open(text);
  Window().Select(0, kMaxScrapLength + 1);  // 65,520: no 16-bit block holds it
  Send(kF2, {'5'});
  EXPECT_EQ(ScrapAt(5).length, 0);
  EXPECT_EQ(host().queuedKeyCount(), 0u);  // refused only after its digit was taken
  EXPECT_EQ(Text(), text);
  Window().Select(1, kMaxScrapLength + 1);
  Send(kF2, {'5'});
  EXPECT_EQ(ScrapAt(5).length, kMaxScrapLength);
  EXPECT_EQ(memory().SizeOf(ScrapAt(5).handle), 65520);
  EXPECT_EQ(ScrapText(5), text.substr(1));

  // From 65,536 on too the digit is taken, so it cannot type over the selection.
  const std::string longer(UINT16_MAX + 1, 'r');
  Open(longer, "V.PRG");
  Window().Select(0, UINT16_MAX + 1);
  Type("{F2}6");
  EXPECT_EQ(host().queuedKeyCount(), 0u);
  EXPECT_EQ(ScrapAt(6).length, 0);
  EXPECT_EQ(Text(), longer);

  // Insertion goes in pieces and joins them in order.
  Open("<>", "U.PRG");
  SetCursor(1);
  Send(kAlt1 + 4);
  EXPECT_EQ(Text(), "<" + text.substr(1) + ">");
}

}  // namespace
