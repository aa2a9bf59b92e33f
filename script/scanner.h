// ScriptScanner: the first stage of the script language. It strips a line's
// comment and then reads the line from left to right: keywords (letter case
// ignored, whole words only), punctuation, names, integer and string literals.
// Every read skips the blanks before it; a failed read consumes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace script {

// The line without its comment: empty for a line whose first non-blank is '*';
// otherwise cut at the first "&&" outside a string literal. Trailing blanks go.
std::string_view StripComment(std::string_view line);

class ScriptScanner {
 public:
  explicit ScriptScanner(std::string_view text) : text_(text) {}

  bool AtEnd();
  // The whole word (letters, digits, '_'), or its first four letters or more,
  // letter case ignored.
  bool Keyword(std::string_view word);
  // Several keywords in a row ("SET LIBRARY TO"), all or nothing.
  bool Keywords(std::string_view words);
  bool Punct(char c);
  bool PeekPunct(char c);
  // An identifier: a letter or '_', then letters, digits and '_'.
  std::optional<std::string> Identifier();
  // A file or window name: a string literal, or the bytes up to a blank or
  // one of stops.
  std::optional<std::string> Name(std::string_view stops = "");

  // Literals. On a malformed literal they give false with a message; when no
  // literal of the kind starts here they give false with the message empty.
  // Integers: decimal or 0x hex, optionally negative, within 32 bits (a hex
  // literal may go up to 0xFFFFFFFF, which the evaluator takes as a bit pattern).
  bool Integer(int64_t *value, std::string *error);
  // '...', "..." or [...]: the bytes between, as they are.
  bool String(std::string *value, std::string *error);
  // .T. or .F.
  bool Logical(bool *value);

  // The text not read yet, without leading blanks.
  std::string_view Rest();
  // The same, consumed.
  std::string_view TakeRest();
  size_t position() const { return pos_; }

 private:
  void SkipBlanks();
  char Peek(size_t ahead = 0) const;

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace script
