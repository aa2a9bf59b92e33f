// Keys on arbitrary program text: each input byte picks a key (hot keys,
// prefix keys, their follow-ups, typing, cursor moves, scraps) or a window
// action, over several windows, with memory and file faults planted. After
// each key the commands' own invariants are checked: Ctrl+I and the line
// shifts change only leading blanks (for the shifts, any code of 32 or less), the case commands only letter case, Ctrl+Y
// removes one line; the commands that only look or move leave every text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "sim/key_labels.h"
#include "support/hosted_library.h"
#include "support/reindent_invariants.h"

namespace {

using sim::FoxValue;

constexpr size_t kMaxText = 3000;
constexpr size_t kMaxWindows = 4;
constexpr int32_t kLoadTableCommand = 2, kExpandOnSpaceCommand = 13, kPromptStatementCommand = 42;
constexpr int32_t kAnswerCommand = 44;
constexpr char kTableFile[] = "K.EXP";
constexpr char kTable[] = "~IFE IF ##Condition##\r\n\t^\r\nENDIF~~DUP \x01\r\n~~HDR *<<Name>>* $\r\n~";
constexpr int32_t kEnterKey = 13;

// How a key's effect on the front window's text is checked.
// StoreScrap: unchanged when there is a selection (without one F2 leaves its digit to the editor).
enum class Check { None, Unchanged, StoreScrap, LeadingBlanks, ShiftedLines, LetterCase, OneLineLess };

// The label is typed whole before its check runs once, so "{F2}1" is judged after its second key
// and not between the two.
struct KeyEntry {
  const char *label;
  Check check;
};

// Window actions, picked beside the keys.
enum Action : uint8_t { kOpen, kActivate, kClose, kIdle, kActions };

// An input picks an entry by its position, so inserting or reordering rows changes what stored
// inputs replay. Ctrl+B and F2 stand here both joined to a follow-up and alone; alone they carry
// no check.
const KeyEntry kKeys[] = {
    {"{CTRL+I}", Check::LeadingBlanks}, {"{CTRL+LEFTARROW}", Check::ShiftedLines},
    {"{CTRL+RIGHTARROW}", Check::ShiftedLines}, {"{CTRL+L}", Check::LetterCase}, {"{CTRL+U}", Check::LetterCase},
    {"{CTRL+Y}", Check::OneLineLess}, {"{CTRL+S}", Check::Unchanged}, {"{SHIFT+F11}", Check::Unchanged},
    {"{SHIFT+F12}", Check::Unchanged}, {"{CTRL+F11}", Check::Unchanged}, {"{CTRL+F12}", Check::Unchanged},
    {"{CTRL+H}", Check::Unchanged}, {"{CTRL+F3}", Check::Unchanged}, {"{ESC}", Check::Unchanged},
    {"{CTRL+N}", Check::Unchanged}, {"{F2}1", Check::StoreScrap}, {"{F2}0", Check::StoreScrap},
    {"{CTRL+B}D1", Check::Unchanged}, {"{CTRL+B}J1", Check::Unchanged},
    {"{LEFTARROW}", Check::Unchanged}, {"{RIGHTARROW}", Check::Unchanged}, {"{UPARROW}", Check::Unchanged},
    {"{DNARROW}", Check::Unchanged}, {"{HOME}", Check::Unchanged}, {"{END}", Check::Unchanged},
    {"{PGDN}", Check::Unchanged}, {"{SHIFT+DNARROW}", Check::Unchanged}, {"{SHIFT+RIGHTARROW}", Check::Unchanged},
    {"{SHIFT+END}", Check::Unchanged},
    {"{CTRL+K}", Check::None}, {"{CTRL+B}", Check::None}, {"{F2}", Check::None}, {"{CTRL+T}", Check::None},
    {"{CTRL+W}", Check::None}, {"{ALT+1}", Check::None}, {"{ALT+0}", Check::None}, {"{ENTER}", Check::None},
    {"{BACKSPACE}", Check::None}, {"{DEL}", Check::None}, {"{TAB}", Check::None}, {" ", Check::None},
    {"a", Check::None}, {"i", Check::None}, {"f", Check::None}, {"e", Check::None}, {"C", Check::None},
    {"D", Check::None}, {"U", Check::None}, {"B", Check::None}, {"R", Check::None}, {"W", Check::None},
    {"1", Check::None}, {"3", Check::None}, {";", Check::None}, {"*", Check::None}, {"&", Check::None},
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Only a to z are folded, so a change to any other byte counts as a difference. The sizes are
// compared first because std::equal reads as much of b as a is long.
bool SameButLetterCase(const std::string &a, const std::string &b) {
  const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// after is before without one whole line (its line end included).
bool OneLineRemoved(const std::string &before, const std::string &after) {
  if (after == before) return true;  // nothing to delete, or no memory
  // A different text of the same or greater length cannot be a deletion, and leaving here keeps
  // the subtraction below from wrapping.
  if (after.size() >= before.size()) return false;
  const size_t cut = before.size() - after.size();
  // The line removed starts at s with after[0, s) a prefix and after[s, end) a suffix of before.
  size_t prefix = 0, suffix = 0;
  while (prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
  while (suffix < after.size() && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  // Repeated lines let several starts fit: from "a\na\nb\n" to "a\nb\n", cut is 2, prefix 2 and
  // suffix 4, so s may run from 0 to 2 and 0 already passes. Where the texts differ by more than
  // one cut piece, the lower bound exceeds prefix and the loop body does not run.
  for (size_t s = after.size() - suffix; s <= prefix; ++s) {
    if (s > 0 && before[s - 1] != '\n') continue;
    const std::string_view removed(before.data() + s, cut);
    const size_t feed = removed.find('\n');
    // Without a line feed the removed piece must be the unended last line; with one, the first
    // feed must be its last byte. "b\nc\n" fails, as its first feed is at 1 and cut is 4.
    if (feed == std::string_view::npos ? s + cut == before.size() : feed + 1 == cut) return true;
  }
  return false;
}

}  // namespace

// The order of the Consume calls is the input format, so moving one changes what stored inputs
// mean. The library is built before the table is written because its constructor enters the
// emptied scratch folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  vork_fuzz::HostedLibrary library(input.ConsumeBool() ? vork_fuzz::Binding::Win : vork_fuzz::Binding::Dos);
  sim::Host &host = library.host();
  const bool faults = input.ConsumeBool();
  // Drawn even when faults is false, so that flag does not shift how the bytes after it are read.
  const uint8_t memoryRequest = input.ConsumeIntegral<uint8_t>(), fileOperation = input.ConsumeIntegral<uint8_t>();
  const int16_t fileAnswer = input.ConsumeIntegral<int16_t>();
  const std::string text = input.ConsumeRandomLengthString(kMaxText);
  // No statement is really run: each is answered by a VORKCALL made from inside the executor, so
  // the library is entered again while the host is still carrying the statement out.
  host.SetStatementExecutor([&](const std::string &) -> int16_t {
    library.VorkCall({FoxValue::Int(kAnswerCommand), FoxValue::Text("x"), FoxValue::Int(kEnterKey)});
    return 0;
  });
  host.SetPopupChooser([](const sim::Popup &popup, ItemId) -> std::optional<size_t> {
    return popup.items.empty() ? std::nullopt : std::optional<size_t>(popup.items.size() / 2);
  });
  // The temporary stream is closed at the end of this statement, so the whole table is written
  // before the next call names the file.
  std::ofstream(kTableFile, std::ios::binary) << kTable;
  library.VorkCall({FoxValue::Int(kLoadTableCommand), FoxValue::Text(kTableFile)});
  library.VorkCall({FoxValue::Int(kExpandOnSpaceCommand), FoxValue::Bool(true)});
  library.VorkCall({FoxValue::Int(kPromptStatementCommand), FoxValue::Text("DO ASK WITH 0,")});
  host.OpenWindow("A.PRG", text);
  host.OpenWindow("B.PRG", text.substr(text.size() / 2));
  host.DeliverKeys();
  // Planted after the table and both windows are set up, so these faults meet the loop's keys and
  // actions rather than the preparation.
  if (faults) library.PlantFaults(memoryRequest, fileOperation, fileAnswer);

  while (input.remaining_bytes() > 0) {
    // Values below kActions (0 to 3) are window actions, and the rest index kKeys after
    // subtracting it: 4 gives the first entry, {CTRL+I}.
    const size_t choice = input.ConsumeIntegralInRange<size_t>(0, kActions + kKeyCount - 1);
    const size_t windows = host.windows().Count();
    if (choice < kActions) {
      // With no window open, windows - 1 would wrap to a huge bound, hence the fixed 0, which the
      // guards below keep from being used.
      const size_t which = windows > 0 ? input.ConsumeIntegralInRange<size_t>(0, windows - 1) : 0;
      if (choice == kOpen && windows < kMaxWindows) host.OpenWindow("C.PRG", text);
      if (choice == kActivate && windows > 0) host.ActivateWindow(host.windows().Order()[which]);
      if (choice == kClose && windows > 0) host.CloseWindow(host.windows().Order()[which]);
      if (choice == kIdle) host.Idle(1);
      host.DeliverKeys();
      continue;
    }
    if (windows == 0) continue;
    // Every window is copied, not just the front one, since a key marked Unchanged must leave the
    // others alone too.
    std::map<WindowHandle, std::string> before;
    for (const WindowHandle w : host.windows().Order()) before[w] = host.Window(w)->Text();
    // Kept as a handle and looked up again after the key, because the window may be gone by then
    // and a pointer would dangle.
    const WindowHandle front = host.FrontWindow()->handle();
    const bool selection = host.FrontWindow()->HasSelection();
    const KeyEntry &key = kKeys[choice - kActions];
    library.Type(key.label);
    library.CheckScraps();
    const sim::EditorWindow *window = host.Window(front);
    if (window == nullptr) continue;
    const std::string &was = before[front];
    const std::string now = window->Text();
    switch (key.check) {
      case Check::None: break;
      case Check::StoreScrap:
        if (!selection) break;
        [[fallthrough]];
      case Check::Unchanged:
        // Windows gone since the copy are skipped, and ones opened by the key have no earlier text
        // to compare.
        for (const auto &[w, t] : before) {
          const sim::EditorWindow *other = host.Window(w);
          if (other == nullptr || other->Text() == t) continue;
          vork_fuzz::Require(false, std::string(key.label) + " changed " + other->fileName() + ": '" + t +
                                        "' became '" + other->Text() + "'");
        }
        break;
      case Check::LeadingBlanks:
      case Check::ShiftedLines: {
        const auto blanks = key.check == Check::LeadingBlanks ? vork_fuzz::Blanks::SpacesAndTabs
                                                                       : vork_fuzz::Blanks::ControlCodes;
        // No call here switches on the dropping of blank lines, so false makes a lost blank line a
        // fault.
        const std::string fault = vork_fuzz::ReindentationFault(was, now, false, blanks);
        vork_fuzz::Require(fault.empty(), std::string(key.label) + ": " + fault);
        break;
      }
      case Check::LetterCase:
        vork_fuzz::Require(SameButLetterCase(was, now), "a case command changes only letter case");
        break;
      case Check::OneLineLess:
        vork_fuzz::Require(OneLineRemoved(was, now), "Ctrl+Y removes one whole line");
        break;
    }
  }
  return 0;
}
