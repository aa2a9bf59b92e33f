#include "indent/indent_pass.h"

#include "host/state_flags.h"
#include "indent/find_keyword.h"

namespace vorkdemo {

void OpenLevel(IndentPass &pass) {
  // Marks a structure begun at level 0, so CloseLevel can recognise the end of the outermost one.
  if (pass.state.level == 0) pass.state.flags |= kStructureOpen;
  EmitLine(pass);
  ++pass.state.level;
}

void CloseLevel(IndentPass &pass) {
  // A closing keyword at column 0 changes nothing.
  if (pass.state.level > 0) --pass.state.level;
  if ((pass.state.flags & kStructureOpen) && pass.state.level == 0) {
    if (pass.state.flags & kBlockScan.bit) {
      pass.stop = true;
      pass.state.flags &= static_cast<uint16_t>(~kBlockScan.bit);
    }
    pass.state.flags &= static_cast<uint16_t>(~kStructureOpen);
  }
}

// At level 0 nothing is subtracted, since the unsigned level would wrap.
void EmitOuter(IndentPass &pass) { EmitLine(pass, pass.state.level > 0 ? 1 : 0); }

void DispatchToken(IndentPass &pass, const Token &token, uint16_t hash) {
  const int keyword = token.text.empty() ? kNoKeyword : FindKeyword(token.text, hash);
  if (keyword != kNoKeyword) {
    KeywordAt(keyword).rule(pass);
  } else if (!pass.state.quiet) {
    EmitLine(pass);
  }
}

}  // namespace vorkdemo
