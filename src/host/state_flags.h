// StateFlags: the library's mode and option bits, one state byte and three
// 16-bit words, all zero at load. A Flag names its word and its bit.
#pragma once

#include <cstdint>

namespace vorkdemo {

// Gives each mode bit a name made of a storage word and a mask, so callers pass one Flag and need
// not know where the bit lies. TestFlag and SetFlag pick the field of StateFlags from the word,
// and ClearFlag is SetFlag with on false. The bits of the third word also serve as bare masks in
// the indentation engine, which keeps its own copy in IndentState.
enum class FlagWord : uint8_t { State, First, Second, Third };

// The bit is a mask, not a position; with State it must fit in 8 bits, because SetFlag narrows it
// to uint8_t.
struct Flag {
  FlagWord word;
  uint16_t bit;
};

struct StateFlags {
  uint8_t state = 0;
  uint16_t first = 0;
  uint16_t second = 0;
  uint16_t third = 0;
};

// state byte
inline constexpr Flag kEnhancementsOn{FlagWord::State, 0x01};
// first word
inline constexpr Flag kWindowServed{FlagWord::First, 0x0001};
inline constexpr Flag kSkipCursorPlacement{FlagWord::First, 0x0002};
inline constexpr Flag kHandlerBusy{FlagWord::First, 0x0004};
inline constexpr Flag kUserActivity{FlagWord::First, 0x0008};
inline constexpr Flag kIdleBusy{FlagWord::First, 0x0010};
inline constexpr Flag kAutosaveOn{FlagWord::First, 0x0020};
inline constexpr Flag kExpandOnSpace{FlagWord::First, 0x0040};
inline constexpr Flag kNoAutoClose{FlagWord::First, 0x0080};
inline constexpr Flag kPassKeyOn{FlagWord::First, 0x0100};
inline constexpr Flag kOption39{FlagWord::First, 0x0200};
inline constexpr Flag kCaseFollowsCapsLock{FlagWord::First, 0x1000};
inline constexpr Flag kReadFileRequest{FlagWord::First, 0x2000};
inline constexpr Flag kWriteBlockRequest{FlagWord::First, 0x4000};
inline constexpr Flag kOption30{FlagWord::First, 0x8000};
// second word
inline constexpr Flag kPrefixAdds{FlagWord::Second, 0x0001};
inline constexpr Flag kBlockDuplicateMode{FlagWord::Second, 0x0002};
inline constexpr Flag kBookmarkJumpMode{FlagWord::Second, 0x0004};
inline constexpr Flag kPrefixIsMarker{FlagWord::Second, 0x0008};
inline constexpr Flag kCycleBackwards{FlagWord::Second, 0x0010};
inline constexpr Flag kCaptureLineMode{FlagWord::Second, 0x0020};
inline constexpr Flag kBlockUncommentMode{FlagWord::Second, 0x0040};
inline constexpr Flag kBlanksBeforeMarker{FlagWord::Second, 0x0080};
inline constexpr Flag kWholeTextSelection{FlagWord::Second, 0x0400};
// The target line waits in gLibrary.settings.goToLineNumber until ActivateWindow carries out the
// jump and clears this bit.
inline constexpr Flag kGoToLineRequest{FlagWord::Second, 0x0800};
inline constexpr Flag kDeleteAfterRead{FlagWord::Second, 0x1000};
inline constexpr Flag kProcListValid{FlagWord::Second, 0x2000};
inline constexpr Flag kKeepEnvRecord{FlagWord::Second, 0x4000};
inline constexpr Flag kCancelExpansion{FlagWord::Second, 0x8000};
// third word: IndentOptions and the block-scan mode
inline constexpr Flag kIndentProcBodies{FlagWord::Third, 0x01};
inline constexpr Flag kIndentCaseLines{FlagWord::Third, 0x02};
inline constexpr Flag kDropBlankLines{FlagWord::Third, 0x04};
// CloseLevel clears this in the engine's flags when the outermost structure closes, and stops the
// pass.
inline constexpr Flag kBlockScan{FlagWord::Third, 0x08};
inline constexpr Flag kIndentFuncBodies{FlagWord::Third, 0x10};
// Equals 0x17, which leaves out the 0x08 of kBlockScan.
inline constexpr uint16_t kIndentOptionBits = 0x01 | 0x02 | 0x04 | 0x10;

bool TestFlag(Flag flag);
void SetFlag(Flag flag, bool on = true);
inline void ClearFlag(Flag flag) { SetFlag(flag, false); }

}  // namespace vorkdemo
