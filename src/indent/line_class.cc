#include "indent/line_class.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "editor/text_bytes.h"
#include "indent/delimiters.h"
#include "indent/find_keyword.h"
#include "indent/indent_engine.h"
#include "indent/indent_pass.h"
#include "indent/indent_rules.h"
#include "indent/keyword_hash.h"
#include "indent/line_tokenizer.h"

namespace vorkdemo {

namespace {

// The line runs at this level, so that a closer and a line one level out show.
constexpr uint32_t kProbeLevel = 2;
constexpr uint8_t kProbeStep = 1;
constexpr char kProbeFill = ' ';
constexpr size_t kShortestShortForm = 4;

enum ContextWord { kTextModeWord = 0, kContinuationWord = 1 };

// The keyword that ends each structure a keyword opens.
struct CloserRow {
  std::string_view opener, closer;
};
constexpr CloserRow kClosers[] = {
    {"IF", "ENDIF"}, {"WHILE", "ENDDO"}, {"CASE", "ENDCASE"}, {"FOR", "ENDFOR"}, {"SCAN", "ENDSCAN"},
    {"TEXT", "ENDTEXT"},
};


void CopyText(char (&to)[kToolKeywordTextSize], std::string_view text) {
  const size_t length = std::min(text.size(), sizeof to - 1);
  std::memcpy(to, text.data(), length);
  to[length] = '\0';
}

std::string_view CloserOf(std::string_view opener) {
  for (const CloserRow &row : kClosers) {
    if (row.opener == opener) return row.closer;
  }
  return {};
}

// Keywords whose rule makes or ends structure: the ones a short form is looked up among.
bool IsStructureRule(IndentRule rule) { return rule != RulePlain && rule != RuleDo && rule != RuleReturn; }

// The keyword a word of four or more letters is cut from, or none.
int ShortFormOf(std::string_view word, bool doContext) {
  if (word.size() < kShortestShortForm || !MayBeginKeyword(word[0], word[1])) return kNoKeyword;
  for (int row = 1; row < kKeywordCount; ++row) {
    const KeywordEntry &entry = KeywordAt(row);
    const bool fits = doContext ? entry.rule == RuleWhile : IsStructureRule(entry.rule);
    if (fits && entry.text.size() > word.size() && entry.text.starts_with(word)) return row;
  }
  return kNoKeyword;
}

// Where the word after the one at [start, end) begins in the line; end when none.
uint32_t NextWordStart(const char *line, uint32_t end, uint32_t textEnd) {
  while (end < textEnd && IsDelimiter(line[end])) ++end;
  return end;
}

struct Probe {
  IndentState state;
  uint32_t column = 0;
};

// The engine's own run over the line alone, from the context's state.
Probe RunEngineOn(const char *line, uint32_t length, const ToolLineContext &context) {
  static ChunkRecord record;
  static IndentWork work;
  Probe probe;
  probe.state.level = kProbeLevel;
  probe.state.textMode = context.words[kTextModeWord] != 0;
  probe.state.continuation = context.words[kContinuationWord] != 0;
  if (length > kLineBufferSize) {
    PassOverLine(probe.state, EndsWithContinuationMark(line, length));
    probe.column = kProbeLevel;
    return probe;
  }
  std::memcpy(record.text, line, length);
  record.length = static_cast<uint16_t>(length);
  const IndentSettings settings{kProbeStep, kProbeFill, 0, false};
  RunIndentEngine(record, settings, probe.state, work);
  while (probe.column < record.length && record.text[probe.column] == kProbeFill) ++probe.column;
  return probe;
}

// The context past a line whose first word is no keyword: the engine writes
// it as it stands, and only its last character counts.
void PassOver(const char *line, uint32_t length, ToolLineContext &context) {
  IndentState state;
  state.textMode = context.words[kTextModeWord] != 0;
  state.continuation = context.words[kContinuationWord] != 0;
  state.level = kProbeLevel;
  PassOverLine(state, EndsWithContinuationMark(line, length));
  context.words[kContinuationWord] = state.continuation ? 1 : 0;
}

}  // namespace

void ClassifyLine(const char *line, uint32_t length, ToolLineContext &context, ToolLineClass &out) {
  out = ToolLineClass{};
  const bool textMode = context.words[kTextModeWord] != 0;
  const bool continuation = context.words[kContinuationWord] != 0;
  static LineText lineText;
  static TokenList tokens;
  const bool fits = length <= kLineBufferSize && TokenizeLine(line, length, lineText, tokens, TokenCut::First);
  const Token first = fits ? FirstToken(tokens) : Token{};
  const int firstKeyword = first.text.empty() ? kNoKeyword : FindKeyword(first.text, tokens.firstHash);
  // Most lines start with no keyword: the engine's whole run is spared them.
  std::optional<Probe> probe;
  if (fits && firstKeyword == kNoKeyword) {
    PassOver(line, length, context);
  } else {
    probe = RunEngineOn(line, length, context);
    context.words[kTextModeWord] = probe->state.textMode ? 1 : 0;
    context.words[kContinuationWord] = probe->state.continuation ? 1 : 0;
  }
  if (!fits) {
    out.role = kLineRoleTooLong;
    return;
  }
  if (!LineIsStatement(continuation, textMode, firstKeyword)) {
    out.role = kLineRoleBody;
    return;
  }
  const auto firstColumn = static_cast<uint32_t>(lineText.bytes - line);
  const uint32_t textEnd = firstColumn + static_cast<uint32_t>(lineText.Text().size());

  // DO hands its second word to that word's rule, unless the word is DO again.
  Token deciding = first;
  uint32_t decidingColumn = firstColumn;
  int keyword = firstKeyword;
  bool doContext = false;
  bool secondIsKeyword = false;
  if (firstKeyword != kNoKeyword && KeywordAt(firstKeyword).rule == RuleDo) CutTokensThrough(lineText, tokens, 2);
  if (firstKeyword != kNoKeyword && KeywordAt(firstKeyword).rule == RuleDo && tokens.count >= 2) {
    const Token second = NextToken(tokens, first);
    if (!second.text.empty() && KeywordHash(second.text) != kHashDo) {
      doContext = true;
      deciding = second;
      decidingColumn = NextWordStart(line, firstColumn + static_cast<uint32_t>(first.text.size()), textEnd);
      const int secondKeyword = FindKeyword(second.text, KeywordHash(second.text));
      secondIsKeyword = secondKeyword != kNoKeyword;
      if (secondIsKeyword) keyword = secondKeyword;
    }
  }
  if (keyword != kNoKeyword) {
    const KeywordEntry &entry = KeywordAt(keyword);
    const bool byItsSecond = doContext && secondIsKeyword;
    CopyText(out.keyword, entry.text);
    out.keywordColumn = static_cast<uint16_t>(byItsSecond ? decidingColumn : firstColumn);
    out.keywordLength = static_cast<uint16_t>(byItsSecond ? deciding.text.size() : first.text.size());
  }
  if (keyword == kNoKeyword || (doContext && !secondIsKeyword)) {
    if (const int cutFrom = ShortFormOf(deciding.text, doContext); cutFrom != kNoKeyword) {
      CopyText(out.shortFormOf, KeywordAt(cutFrom).text);
      out.shortFormColumn = static_cast<uint16_t>(decidingColumn);
      out.shortFormLength = static_cast<uint16_t>(deciding.text.size());
    }
  }

  if (!probe) {
    out.role = lineText.Blank() ? kLineRoleBlank : kLineRolePlain;
    return;
  }
  const IndentRule rule = keyword == kNoKeyword ? RulePlain : KeywordAt(keyword).rule;
  const int net = static_cast<int>(probe->state.level) - static_cast<int>(kProbeLevel) - (probe->state.continuation ? 1 : 0);
  if (rule == RuleProcedure || rule == RuleFunction) {
    out.role = kLineRoleDefines;
  } else if (rule == RuleText) {
    out.role = kLineRoleTextOpens;
  } else if (rule == RuleEndText) {
    out.role = kLineRoleTextCloses;
  } else if (net > 0) {
    out.role = kLineRoleOpens;
  } else if (net < 0) {
    out.role = kLineRoleCloses;
  } else if (lineText.Blank()) {
    out.role = kLineRoleBlank;
  } else if (probe->column < kProbeLevel) {
    out.role = kLineRoleMiddle;
  } else {
    out.role = kLineRolePlain;
  }
  if (out.role == kLineRoleOpens || out.role == kLineRoleTextOpens) CopyText(out.closer, CloserOf(KeywordAt(keyword).text));
}

}  // namespace vorkdemo
