#include "abbrev/prompt_fields.h"

#include <algorithm>

#include "editor/text_bytes.h"
#include "host/host.h"
#include "library_state.h"

namespace vorkdemo {

namespace {

constexpr uint32_t kPairLength = 2;
constexpr uint32_t kCommaSearchLimit = 80;

bool SameIgnoringCase(char a, char b) {
  return WithoutCaseBit(static_cast<uint8_t>(a)) == WithoutCaseBit(static_cast<uint8_t>(b));
}

void RecordField(const PromptField &field) {
  AbbrevState &abbrev = gLibrary.abbrev;
  // Beyond the table's capacity fields are still asked, just not offered for reuse.
  if (abbrev.promptFieldCount >= kMaxPromptFields) return;
  abbrev.promptFields[abbrev.promptFieldCount++] = field;
}

// Runs the statement with the AppendPoint at the output's end and gives the
// answer's length. An answer the output has no room for overflows it, as any
// other text that does not fit; one longer than a field holds is cut.
uint16_t AskForAnswer(ExpansionOutput &output) {
  Settings &settings = gLibrary.settings;
  char *place = output.Data() + output.Length();
  const bool roomIsShorter = output.Room() < kMaxFieldLength;
  char *limit = place + std::min<uint16_t>(kMaxFieldLength, output.Room());
  settings.appendPoint = place;
  settings.appendLimit = limit;
  settings.appendCut = false;
  HostExecute(settings.promptStatement);
  if (settings.appendCut && roomIsShorter) output.MarkOverflowed();
  // The statement may have stored into another field and moved the AppendPoint
  // away; then it left no answer here.
  char *end = settings.appendPoint;
  if (end < place || end > limit) return 0;
  return static_cast<uint16_t>(end - place);
}

}  // namespace

int PromptFieldKind(char first, char second) {
  if (first == '#' && second == '#') return 1;
  if (first == '<' && second == '<') return 2;
  return 0;
}

bool ClosesPromptField(char first, char second) {
  return (first == '#' && second == '#') || (first == '>' && second == '>');
}

int FindPromptComma(const char *statement, uint32_t size) {
  uint32_t limit = std::min(size, kCommaSearchLimit);
  for (uint32_t i = 0; i < limit && statement[i] != 0; ++i) {
    if (statement[i] == ',') return i == 0 ? -1 : static_cast<int>(i);
  }
  return -1;
}

PromptQuotes QuotesFor(std::string_view prompt) {
  if (prompt.find('\'') == std::string_view::npos) return {'\'', '\''};
  if (prompt.find('"') == std::string_view::npos) return {'"', '"'};
  return {'[', ']'};
}

void RewritePromptStatement(char *statement, uint32_t size, int comma, int kind, std::string_view prompt,
                            bool closed) {
  const PromptQuotes quotes = QuotesFor(prompt);
  uint32_t at = static_cast<uint32_t>(comma);
  statement[at - 1] = static_cast<char>('0' + kind);
  statement[at + 1] = quotes.open;
  uint32_t end = at + kPairLength;
  const uint32_t tail = closed ? kPairLength : 1;  // closing quote and terminator
  const uint32_t last = size > tail ? size - tail : 0;
  for (const char c : prompt) {
    if (end >= last) break;
    // The one byte no quote can hold: text after it would run as code.
    if (c != quotes.close) statement[end++] = c;
  }
  if (closed) statement[end++] = quotes.close;
  statement[end] = 0;
}

const PromptField *FindEarlierPrompt(std::span<const PromptField> fields, std::string_view text,
                                     std::string_view prompt) {
  for (const PromptField &field : fields) {
    uint32_t n = field.promptLength;
    if (n == 0 ? !prompt.empty() : prompt.size() < n) continue;
    std::string_view earlier = text.substr(field.promptStart, n);
    if (std::equal(earlier.begin(), earlier.end(), prompt.begin(), SameIgnoringCase)) return &field;
  }
  return nullptr;
}

FieldStep RunPromptField(std::string_view text, uint32_t open, int kind, ExpansionOutput &output) {
  Settings &settings = gLibrary.settings;
  AbbrevState &abbrev = gLibrary.abbrev;
  uint16_t place = output.Length();
  settings.appendPoint = output.Data() + place;
  settings.appendLimit = output.Data() + output.Capacity();
  int comma = FindPromptComma(settings.promptStatement, kPromptStatementSize);
  if (comma < 0) {
    SetFlag(kCancelExpansion);
    return {true, open};
  }
  uint32_t start = open + kPairLength;
  uint32_t close = start;
  while (close + 1 < text.size() && !ClosesPromptField(text[close], text[close + 1])) ++close;
  bool closed = close + 1 < text.size();
  if (!closed) close = static_cast<uint32_t>(text.size());
  std::string_view prompt = text.substr(start, close - start);
  RewritePromptStatement(settings.promptStatement, kPromptStatementSize, comma, kind, prompt, closed);
  if (!closed) return {true, close};

  std::span<const PromptField> earlier(abbrev.promptFields.data(), abbrev.promptFieldCount);
  if (const PromptField *match = FindEarlierPrompt(earlier, text, prompt)) {
    output.Repeat(match->answerPlace, match->answerLength);
  } else {
    uint16_t answer = AskForAnswer(output);
    uint8_t promptLength = static_cast<uint8_t>(std::min<size_t>(prompt.size(), kMaxFieldLength));
    RecordField({start, promptLength, place, static_cast<uint8_t>(answer)});
    SetFlag(kSkipCursorPlacement);
    output.SetLength(static_cast<uint16_t>(place + answer));
  }
  return {TestFlag(kCancelExpansion), close + kPairLength};
}

}  // namespace vorkdemo
