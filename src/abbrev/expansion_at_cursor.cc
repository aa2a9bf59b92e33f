#include "abbrev/expansion_at_cursor.h"

#include "abbrev/abbreviation_lookup.h"
#include "abbrev/abbreviation_table.h"
#include "abbrev/abbreviation_word.h"
#include "abbrev/cursor_placement.h"
#include "abbrev/expansion_output.h"
#include "abbrev/header_template.h"
#include "abbrev/plain_expansion.h"
#include "abbrev/rest_of_line.h"
#include "editor/editor_access.h"
#include "library_state.h"
#include "machine/pc_services.h"

namespace vorkdemo {

namespace {

constexpr KeyCode kLeftScanCode = 0x4B;
constexpr KeyCode kLeftKey = kScanKeyBase + kLeftScanCode;

// Builds the output and, unless cancelled or too long, puts it in place of the
// abbreviation that ends at the cursor. The table is locked on entry and
// released here.
void Expand(std::string_view text, const LookupKey &key, TextPos cursorAtLookup) {
  AbbrevState &abbrev = gLibrary.abbrev;
  Settings &settings = gLibrary.settings;
  ExpansionOutput output(settings.chunk.text, kLineBufferSize);
  uint16_t restLength = 0;
  if (key.Word().starts_with(kHeaderPrefix)) {
    BuildHeader(text, output);
  } else {
    restLength = BuildPlainExpansion(text, output).restLength;
  }

  if (TestFlag(kCaseFollowsCapsLock)) {
    if (CapsLockOn()) {
      LowerCase(output.Data(), output.Length());
    } else {
      UpperCase(output.Data(), output.Length());
    }
  }
  CursorPlacement placement{output.Length(), 0, false};
  if (!TestFlag(kSkipCursorPlacement)) placement = PlaceCursor(output.Data(), output.Length(), TestFlag(kNoAutoClose));
  ReleaseAbbreviationTable();
  // The AppendPoint stays in the LineBuffer; 44 may again use all of it.
  if (settings.appendPoint >= output.Data() && settings.appendPoint <= output.Data() + output.Capacity()) {
    settings.appendLimit = output.Data() + output.Capacity();
  }

  bool cancelled = TestFlag(kCancelExpansion);
  ClearFlag(kCancelExpansion);
  ClearFlag(kSkipCursorPlacement);
  // Too long for the LineBuffer: inserting a part could drop the rest of the line.
  if (cancelled || output.Overflowed()) return;

  TextPos cursor = GetCursorPos();
  // A prompt statement that moved the cursor or typed into the window leaves
  // the abbreviation elsewhere: replacing at the cursor would destroy other text.
  if (cursor != cursorAtLookup) return;
  TextPos start = cursor - abbrev.wordLength;
  SelectRange(start, cursor + restLength);
  DeleteSelection();
  InsertText(output.Data(), placement.length);
  SetCursorPos(GetCursorPos() - placement.backCount);
  if (placement.passLeft) {
    gLibrary.frame.routedKey = kLeftKey;
    gLibrary.frame.routedModifiers = 0;
    SetFlag(kPassKeyOn);
  }
}

}  // namespace

CommandResult ExpansionAtCursor() {
  AbbrevState &abbrev = gLibrary.abbrev;
  // A prompt statement runs inside an expansion; it cannot start another.
  if (abbrev.expanding) return kNotHandled;
  abbrev.wordLength = 0;
  TextPos cursor = GetCursorPos();
  if (cursor < kMinWordLength) return kNotHandled;
  TakenWord word = TakeWord(cursor);
  if (word.length < kMinWordLength || word.length > kMaxWordLength) return kNotHandled;
  abbrev.wordLength = word.length;
  LookupKey key = MakeLookupKey(word.View());

  CaptureRestOfLine(cursor);
  abbrev.promptFieldCount = 0;
  ClearFlag(kSkipCursorPlacement);
  LookupResult found = FindAbbreviation(key.View());
  if (found.status == LookupStatus::NotFound) return kNotHandled;
  if (found.status == LookupStatus::FoundWithoutText) {
    ReleaseAbbreviationTable();
    return kHandled;
  }
  abbrev.expanding = true;
  Expand(found.text, key, cursor);
  abbrev.expanding = false;
  RunPendingTableAction();
  return kHandled;
}

}  // namespace vorkdemo
