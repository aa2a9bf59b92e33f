#include "host/state_flags.h"

#include "library_state.h"

namespace vorkdemo {

namespace {
uint16_t *WordOf(FlagWord word) {
  switch (word) {
    case FlagWord::First: return &gLibrary.flags.first;
    case FlagWord::Second: return &gLibrary.flags.second;
    case FlagWord::Third: return &gLibrary.flags.third;
    // Null for the state byte: callers must branch on State before they dereference.
    case FlagWord::State: break;
  }
  return nullptr;
}
}  // namespace

bool TestFlag(Flag flag) {
  if (flag.word == FlagWord::State) return (gLibrary.flags.state & flag.bit) != 0;
  return (*WordOf(flag.word) & flag.bit) != 0;
}

void SetFlag(Flag flag, bool on) {
  if (flag.word == FlagWord::State) {
    const auto bit = static_cast<uint8_t>(flag.bit);
    gLibrary.flags.state = on ? (gLibrary.flags.state | bit) : (gLibrary.flags.state & ~bit);
    return;
  }
  uint16_t &word = *WordOf(flag.word);
  word = on ? (word | flag.bit) : (word & ~flag.bit);
}

}  // namespace vorkdemo
