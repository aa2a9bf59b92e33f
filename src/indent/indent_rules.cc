#include "indent/indent_rules.h"

#include "host/state_flags.h"
#include "indent/indent_pass.h"
#include "indent/keyword_hash.h"

namespace vorkdemo {

namespace {

// PROCEDURE and FUNCTION start at column 0 whatever was left open.
void StartRoutine(IndentPass &pass, uint16_t bodyOption) {
  pass.state.level = 0;
  if (pass.Option(bodyOption)) {
    OpenLevel(pass);
  } else {
    EmitLine(pass);
  }
}

// After a WHILE line: an END later on the same line closes the loop again.
void CheckForEnd(IndentPass &pass) {
  CutAllTokens(pass.work.line, pass.work.tokens);
  const TokenList &tokens = pass.work.tokens;
  // In "DO WHILE x END" the four tokens give a budget of 3, which reaches 0 on END; that END
  // undoes the level RuleWhile opened.
  int budget = tokens.count - 1;
  Token token = FirstToken(tokens);
  for (int index = 1; budget > 0 && index < tokens.count; ++index) {
    token = NextToken(tokens, token);
    --budget;
    if (!IsWordOfHash(token.text, kHashEnd)) continue;
    if (budget > 0) --budget;
    // OpenLevel has already written the line, so quiet mode lets END close the level without
    // writing it again.
    pass.state.quiet = true;
    DispatchToken(pass, token, kHashEnd);
    pass.state.quiet = false;
  }
}

}  // namespace

void RulePlain(IndentPass &pass) { EmitLine(pass); }

void RuleOpen(IndentPass &pass) { OpenLevel(pass); }

void RuleOuter(IndentPass &pass) { EmitOuter(pass); }

void RuleEndIf(IndentPass &pass) {
  CloseLevel(pass);
  if (!pass.state.quiet) EmitLine(pass);
}

void RuleClose(IndentPass &pass) {
  CloseLevel(pass);
  EmitLine(pass);
}

void RuleDo(IndentPass &pass) {
  CutTokensThrough(pass.work.line, pass.work.tokens, 2);
  const TokenList &tokens = pass.work.tokens;
  if (tokens.count < 2) {
    EmitLine(pass);
    return;
  }
  const Token second = NextToken(tokens, FirstToken(tokens));
  const uint16_t hash = KeywordHash(second.text);
  // Dispatching a second DO would lead back into this rule without end.
  if (!second.text.empty() && hash == kHashDo) {
    EmitLine(pass);
    return;
  }
  pass.state.doContext = true;
  DispatchToken(pass, second, hash);
  pass.state.doContext = false;
}

void RuleWhile(IndentPass &pass) {
  OpenLevel(pass);
  CheckForEnd(pass);
}

// With kIndentCaseLines, DO CASE at level 0 raises the level to 1, the first CASE is written at 1
// and raises it to 2, and later ones are written one level out, at 1. RuleEndCase then closes both
// levels. Without the option, CASE is written at 0 and one close suffices.
void RuleCase(IndentPass &pass) {
  IndentState &state = pass.state;
  if (state.doContext) {
    OpenLevel(pass);
    state.flags |= kFirstCasePending;
  } else if (state.level == 0) {
    EmitLine(pass);
  } else if (pass.Option(kIndentCaseLines.bit) && (state.flags & kFirstCasePending)) {
    OpenLevel(pass);
    state.flags &= static_cast<uint16_t>(~kFirstCasePending);
  } else {
    EmitOuter(pass);
  }
}

void RuleEndCase(IndentPass &pass) {
  CloseLevel(pass);
  if (pass.Option(kIndentCaseLines.bit)) CloseLevel(pass);
  EmitLine(pass);
}

void RuleProcedure(IndentPass &pass) { StartRoutine(pass, kIndentProcBodies.bit); }

void RuleFunction(IndentPass &pass) { StartRoutine(pass, kIndentFuncBodies.bit); }

void RuleReturn(IndentPass &pass) {
  if (pass.Option(kIndentProcBodies.bit | kIndentFuncBodies.bit)) CloseLevel(pass);
  EmitLine(pass);
}

// Text mode goes on first, so a ";" on the TEXT line opens no continuation
// that text mode would never close.
void RuleText(IndentPass &pass) {
  pass.state.textMode = true;
  EmitLine(pass);
}

void RuleEndText(IndentPass &pass) {
  pass.state.textMode = false;
  EmitLine(pass);
}

}  // namespace vorkdemo
