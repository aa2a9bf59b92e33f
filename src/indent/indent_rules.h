// The rules the KeywordTable binds to its keywords: what a line that a keyword
// starts does to the indentation.
#pragma once

namespace vorkdemo {

struct IndentPass;

void RulePlain(IndentPass &pass);      // keeps the current indentation
void RuleOpen(IndentPass &pass);       // IF, FOR, SCAN
void RuleOuter(IndentPass &pass);      // ELSE, OTHERWISE
void RuleEndIf(IndentPass &pass);      // ENDIF, END; closes silently in quiet mode
void RuleClose(IndentPass &pass);      // ENDDO, ENDFOR, NEXT, ENDSCAN
void RuleDo(IndentPass &pass);
void RuleWhile(IndentPass &pass);
void RuleCase(IndentPass &pass);
void RuleEndCase(IndentPass &pass);
void RuleProcedure(IndentPass &pass);
void RuleFunction(IndentPass &pass);
void RuleReturn(IndentPass &pass);
void RuleText(IndentPass &pass);
void RuleEndText(IndentPass &pass);

}  // namespace vorkdemo
