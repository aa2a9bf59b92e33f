// A long random session over several windows: hot keys, prefix keys with their
// follow-ups, typing, abbreviations, cursor moves, window switches, opens and
// closes, prompt answers, popup choices, idle time, spells of short memory and
// failing or short file operations, all drawn from one seed.
// Every re-indentation must change only leading blanks, Ctrl+S no text, and no
// scrap may be longer than its block; at the end every block is freed and the
// stand-in has seen no misuse. VORK_RANDOM_KEYS sets the number of keys
// (default 200,000), VORK_RANDOM_SEED the seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/hot_key_table.h"
#include "fuzz/support/reindent_invariants.h"
#include "library_state.h"
#include "sim/key_code.h"
#include "sim/key_labels.h"
#include "support/library_fixture.h"

using namespace vorkdemo;

namespace {

constexpr uint64_t kDefaultKeys = 200'000;
constexpr uint64_t kDefaultSeed = 1994;
constexpr size_t kMaxWindows = 6;
constexpr uint32_t kMaxWindowText = 24'000;  // a window grown past this is closed
constexpr int32_t kAutosaveMinutes = 1;
// Has to stay longer than kAutosaveMinutes expressed in ticks. If the interval grows and this does
// not, the long idle spell ends too early and autosave is no longer exercised.
constexpr uint32_t kAutosaveWait = 1'100;    // ticks: past one minute of quiet, so autosave runs
constexpr uint32_t kShortIdle = 40;          // ticks
constexpr size_t kLongIdleOneIn = 8;
constexpr size_t kMaxShortMemory = 4'096;   // bytes above what is live
constexpr size_t kMaxFileFaultDistance = 8;  // the fault strikes one of the next file operations
constexpr int32_t kLoadTableCommand = 2, kAutosaveCommand = 0, kAutosaveIntervalCommand = 1;
constexpr int32_t kExpandOnSpaceCommand = 13, kPromptStatementCommand = 42, kAnswerCommand = 44;
constexpr int32_t kIndentStepCommand = 12, kDropBlankLinesCommand = 35;
constexpr size_t kMaxIndentStep = 3;
constexpr int32_t kEnterKey = 13;
constexpr int32_t kEscapeKey = 27;

// Unset means the fallback. A variable that is set but does not begin with a number reads as 0,
// and for the key count that makes the main loop press nothing.
uint64_t Setting(const char *name, uint64_t fallback) {
  const char *value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
}

// EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. A bad
// label is reported, and the caller goes on with whatever was parsed.
std::vector<KeyCode> Keys(std::string_view text) {
  std::vector<KeyCode> keys;
  std::string error;
  EXPECT_TRUE(sim::ParseKeyText(text, &keys, &error)) << error;
  return keys;
}

// What one step of the session does, and how often, out of the sum of the weights.
enum class Step { Typing, Move, HotKey, PrefixKey, Scrap, Word, Other, Indentation, Window, Idle, Settings,
                  ShortMemory, FileFault };
// Same order and length as Step: the index drawn from these weights is cast straight to the enum.
// The sum is 22, so typing comes up in 6 of 22 steps and a file fault in 1 of 22. A new step needs
// its weight at the same position.
constexpr double kStepWeights[] = {6, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};

const char *const kPrograms[] = {
    "* orders\r\nPROCEDURE Calc\r\nPARAMETERS x\r\nIF x > 1\r\nDO Helper WITH x\r\nELSE\r\nx = 0\r\nENDIF\r\n"
    "RETURN\r\nFUNCTION Helper\r\nDO CASE\r\nCASE a\r\nb = 1 ;\r\n  + 2\r\nOTHERWISE\r\nSCAN\r\nENDSCAN\r\nENDCASE\r\n"
    "RETURN .T.\r\n",
    "TEXT\r\n  kept as it is\r\nENDTEXT\r\nFOR i = 1 TO 10\r\nDO WHILE .T.\r\nEXIT\r\nENDDO\r\nNEXT\r\n",
    "",
    "x = 1",
};

class RandomSession : public vork_test::BothBindings {
 protected:
  // The single source of chance, shared by the main loop and the host callbacks. One draw more or
  // less anywhere shifts all later draws, so an old seed then replays a different session.
  std::mt19937_64 random{Setting("VORK_RANDOM_SEED", kDefaultSeed)};

  // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap to the largest size_t; callers that
  // pick from a popup or the window list make sure there is an entry first.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
  template <typename T, size_t N>
  const T &PickOf(const T (&items)[N]) { return items[Pick(N)]; }

  // An ASSERT in here leaves only this helper, so the test wraps the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well. Handle 0 marks an empty slot, and liveness is checked
  // before the size is asked for.
  void CheckScraps() {
    for (const Scrap &scrap : gLibrary.editing.scraps) {
      if (scrap.handle == 0) continue;
      ASSERT_TRUE(memory().IsLive(scrap.handle));
      ASSERT_LE(scrap.length, memory().SizeOf(scrap.handle)) << "a scrap longer than its block";
    }
  }
};

TEST_P(RandomSession, KeysOverSeveralWindowsLoseNothing) {
  const uint64_t keyCount = Setting("VORK_RANDOM_KEYS", kDefaultKeys);
  SCOPED_TRACE("seed " + std::to_string(Setting("VORK_RANDOM_SEED", kDefaultSeed)));
  WriteFile("R.EXP", "~IFE IF ##Condition##\r\n\t^\r\nENDIF~~DOC DO CASE\r\nCASE <<Case>>\r\nENDCASE~"
                     "~DUP \x01\r\n~~HDR *<<Name>>* $\r\n~~PRO PROCEDURE <<Name>>\r\n^\r\nRETURN~");
  SwitchOn();
  VorkCall(kLoadTableCommand, "R.EXP");
  VorkCall(kExpandOnSpaceCommand, true);
  VorkCall(kAutosaveCommand, true);
  VorkCall(kAutosaveIntervalCommand, kAutosaveMinutes);
  VorkCall(kPromptStatementCommand, "DO ASK WITH 0,");
  // Runs while the library is waiting on its prompt statement and calls back into it with the
  // answer. One answer in eight is given with Escape, the others with Enter.
  host().SetStatementExecutor([&](const std::string &) -> int16_t {
    const bool escape = Pick(8) == 0;
    host().Call("VORKCALL", {sim::FoxValue::Int(kAnswerCommand), sim::FoxValue::Text(Pick(2) ? "a" : "name b"),
                             sim::FoxValue::Int(escape ? kEscapeKey : kEnterKey)});
    return 0;
  });
  // The test for an empty popup comes first, which keeps Pick from being called with 0. Otherwise
  // one popup in four is left without a choice.
  host().SetPopupChooser([&](const sim::Popup &popup, ItemId) -> std::optional<size_t> {
    if (popup.items.empty() || Pick(4) == 0) return std::nullopt;
    return Pick(popup.items.size());
  });
  host().SetCloseConfirmer([&](const sim::EditorWindow &) {
    const sim::CloseAnswer answers[] = {sim::CloseAnswer::Save, sim::CloseAnswer::Discard, sim::CloseAnswer::Cancel};
    return PickOf(answers);
  });

  std::vector<std::vector<KeyCode>> hotKeys;
  for (const KeyCode key : DefaultHotKeys()) hotKeys.push_back({key});
  const std::vector<KeyCode> prefixes = Keys("{CTRL+K}{CTRL+B}{F2}");
  const std::vector<KeyCode> followUps = Keys("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdu0123456789{ESC}{ENTER} ");
  const std::vector<KeyCode> moves =
      Keys("{LEFTARROW}{RIGHTARROW}{UPARROW}{DNARROW}{HOME}{END}{PGUP}{PGDN}{SHIFT+LEFTARROW}{SHIFT+RIGHTARROW}"
           "{SHIFT+UPARROW}{SHIFT+DNARROW}{SHIFT+END}{SHIFT+HOME}");
  const std::vector<KeyCode> typing = Keys("abcIFENDOWHLxyz 0123=;()'\".*&{ENTER}{ENTER}{TAB}{BACKSPACE}{DEL}");
  const std::vector<KeyCode> scraps = Keys("{ALT+1}{ALT+2}{ALT+3}{ALT+0}");
  const std::vector<KeyCode> other = Keys("{ESC}{CTRL+I}{CTRL+S}");
  const char *const words[] = {"ife ", "doc ", "dup{CTRL+T}", "hdr ", "pro ", "ife{CTRL+T}", "xyz "};
  const KeyCode reindent = Keys("{CTRL+I}")[0], selectStructure = Keys("{CTRL+S}")[0];

  int opened = 0;
  bool dropBlankLines = false;
  // Names go round W1 to W8, then W0, so the tenth opening takes W1.PRG again and may meet a file
  // from earlier or a window that is still open.
  auto openWindow = [&] { OpenWindow("W" + std::to_string(++opened % 9) + ".PRG", PickOf(kPrograms)); };
  openWindow();
  openWindow();

  std::discrete_distribution<int> steps(std::begin(kStepWeights), std::end(kStepWeights));
  // Counts keys, not steps. Steps that end in continue press nothing and leave it alone, so the
  // session has more steps than this number suggests.
  uint64_t pressed = 0;
  while (pressed < keyCount) {
    // Window steps can close the last window, and everything below needs one in front.
    if (host().windows().Count() == 0) openWindow();
    sim::EditorWindow *front = host().FrontWindow();
    if (front->Length() > kMaxWindowText) {
      host().CloseWindow(front->handle());
      // Starts the round afresh, because front may point to a window that is now gone. If the
      // window is still there, the next round tries to close it again.
      continue;
    }
    std::vector<KeyCode> keys;
    switch (static_cast<Step>(steps(random))) {
      case Step::Typing:
        keys.push_back(typing[Pick(typing.size())]);
        break;
      case Step::Move:
        keys.push_back(moves[Pick(moves.size())]);
        break;
      case Step::HotKey:
        keys = hotKeys[Pick(hotKeys.size())];
        break;
      case Step::PrefixKey:
        keys = {prefixes[Pick(prefixes.size())], followUps[Pick(followUps.size())]};
        break;
      case Step::Scrap:
        keys.push_back(scraps[Pick(scraps.size())]);
        break;
      case Step::Word:
        keys = Keys(PickOf(words));
        break;
      case Step::Other:
        keys.push_back(other[Pick(other.size())]);
        break;
      case Step::Indentation:
        keys.push_back(Pick(2) ? reindent : selectStructure);
        break;
      case Step::Window: {
        const size_t windows = host().windows().Count();
        // Below six windows a step opens one half of the time and activates or closes one a
        // quarter of the time each. At six it only activates or closes, half and half.
        if (Pick(2) && windows < kMaxWindows) {
          openWindow();
        } else if (Pick(2)) {
          host().ActivateWindow(host().windows().Order()[Pick(windows)]);
        } else {
          host().CloseWindow(host().windows().Order()[Pick(windows)]);
        }
        continue;
      }
      case Step::Idle:
        // One idle step in eight waits the full 1,100 ticks; the rest wait 0 to 39.
        Idle(Pick(kLongIdleOneIn) == 0 ? kAutosaveWait : static_cast<uint32_t>(Pick(kShortIdle)));
        continue;
      case Step::Settings:
        // Remembered here as well as sent to the library, because ReindentationFault must know
        // whether missing blank lines are allowed.
        dropBlankLines = Pick(2);
        VorkCall(kDropBlankLinesCommand, dropBlankLines);
        VorkCall(kIndentStepCommand, static_cast<int32_t>(Pick(kMaxIndentStep + 1)));
        continue;
      case Step::ShortMemory:
        // A spell of short memory, or the end of one.
        if (memory().limit()) {
          memory().SetLimit(std::nullopt);
        } else {
          // The limit starts at what is live now plus 0 to 4,095 bytes, so blocks already held fit
          // under it and only further growth can run short.
          memory().SetLimit(memory().LiveBytes() + static_cast<uint32_t>(Pick(kMaxShortMemory)));
        }
        continue;
      case Step::FileFault: {
        const int32_t answers[] = {kFileFaultFail, 0, 1, 7};
        // The distance is 1 to 8 file operations, never 0.
        machine().AddFileFault({static_cast<uint32_t>(1 + Pick(kMaxFileFaultDistance)), 0, PickOf(answers)});
        continue;
      }
    }
    // Taken before the keys are pressed: they may close this window, and front must not be used
    // after that.
    const WindowHandle w = front->handle();
    std::optional<std::string> before;
    // Only a lone key is compared, whichever step drew it. In a longer sequence the other keys
    // could change the text for good reasons.
    if (keys.size() == 1 && (keys[0] == reindent || keys[0] == selectStructure)) before = front->Text();
    host().PressKeys(keys);
    pressed += keys.size();
    // A key left in the queue would be handled during a later step and make that step's comparison
    // meaningless.
    ASSERT_EQ(host().queuedKeyCount(), 0u);
    // Skipped when the keys closed the window or brought another one to the front, as the two
    // texts would then not belong together.
    if (before && host().FrontWindow() != nullptr && host().FrontWindow()->handle() == w) {
      const std::string after = host().FrontWindow()->Text();
      if (keys[0] == selectStructure) {
        ASSERT_EQ(after, *before) << "Ctrl+S changed the text";
      } else {
        const std::string fault = vork_fuzz::ReindentationFault(*before, after, dropBlankLines);
        ASSERT_EQ(fault, "") << "after " << pressed << " keys";
      }
    }
    ASSERT_NO_FATAL_FAILURE(CheckScraps());
  }
  // Lifted first so that switching off does not itself run under short memory.
  memory().SetLimit(std::nullopt);
  // The message part is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(memory().faults().empty()) << memory().faults().front();
  ASSERT_TRUE(log().faults.empty()) << log().faults.front();
  // Must come before the count below, since the library holds blocks for as long as it is on.
  SwitchOff();
  EXPECT_EQ(memory().LiveCount(), 0u) << "blocks left after VORKOFF";
}

INSTANTIATE_TEST_SUITE_P(All, RandomSession, vork_test::kBothBindings, vork_test::BindingName);

}  // namespace
