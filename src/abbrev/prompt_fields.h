// Prompt fields of an expansion: "##prompt##" (kind 1) and "<<prompt>>" (kind 2),
// either closed by "##" or ">>". Each rewrites the PromptStatement to carry its
// kind and prompt, runs it, and takes the answer that VORKCALL 44 writes at the
// AppendPoint; a prompt already answered in this expansion reuses that answer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "abbrev/abbrev_state.h"
#include "abbrev/expansion_output.h"

namespace vorkdemo {

inline constexpr uint8_t kMaxFieldLength = 255;  // prompt and answer lengths are 8-bit

// The kind of field a pair opens (1 or 2), or 0.
int PromptFieldKind(char first, char second);
bool ClosesPromptField(char first, char second);

// Index of the first comma among the first 80 characters, -1 when there is none
// or when it stands first (no character before it to carry the kind).
int FindPromptComma(const char *statement, uint32_t size);
struct PromptQuotes {
  char open;
  char close;
};
// '...' unless the prompt holds an apostrophe, then "...", and [...] when it
// holds both.
PromptQuotes QuotesFor(std::string_view prompt);
// Writes the kind before the comma and the prompt quoted after it, cut to fit
// the field and without any byte that would close its quote; an unclosed
// prompt gets no closing quote.
void RewritePromptStatement(char *statement, uint32_t size, int comma, int kind, std::string_view prompt,
                            bool closed);
// The earlier field whose prompt begins the new one (letters in either case),
// or null. An empty prompt matches only an empty one.
const PromptField *FindEarlierPrompt(std::span<const PromptField> fields, std::string_view text,
                                     std::string_view prompt);

struct FieldStep {
  bool stop;      // building ends here
  uint32_t next;  // index in the text to go on with
};
// Works through the field whose opening pair stands at text[open].
FieldStep RunPromptField(std::string_view text, uint32_t open, int kind, ExpansionOutput &output);

}  // namespace vorkdemo
