/*
 * Reads script text through a position that moves forward over one string_view. Each read skips
 * blanks, tests the text at the position and moves past it on success, so a caller can try one
 * kind of token after another at the same place. Peek gives '\0' beyond the end, which matches no
 * word byte, digit or quote, and so ends the scanning loops without separate length tests. The
 * scanner owns no text: the bytes behind the view must outlive it, as they must for the views it
 * returns.
 */
#include "script/scanner.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace script {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kCommentStart = "&&";
constexpr char kLineComment = '*';
constexpr int kHexBase = 16;
constexpr int kDecimalBase = 10;
// The limits are 64 bits wide so that Integer can compare a value that has already left the 32-bit
// range.
constexpr int64_t kMaxHexLiteral = std::numeric_limits<uint32_t>::max();
constexpr int64_t kMaxDecimalLiteral = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinDecimalLiteral = std::numeric_limits<int32_t>::min();

constexpr size_t kShortestAbbreviation = 4;

// The cast matters: the cctype functions are undefined for negative values, which a plain char
// above 127 can have.
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsQuote(char c) { return c == '\'' || c == '"'; }
// What closes a string opened by c, or 0 when c opens none.
char StringCloser(char c) {
  if (IsQuote(c)) return c;
  return c == '[' ? ']' : 0;
}

std::string_view TrimRight(std::string_view s) {
  size_t end = s.find_last_not_of(kBlanks);
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

}  // namespace

// The result is a view into line. One closer is tracked at a time, so the apostrophe in [it's]
// opens nothing, and in `? 'a && b' && note` the cut falls at the second "&&". A string left open
// hides any "&&" after it.
std::string_view StripComment(std::string_view line) {
  size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos || line[first] == kLineComment) return {};
  char closer = 0;
  for (size_t i = first; i < line.size(); ++i) {
    char c = line[i];
    if (closer) {
      if (c == closer) closer = 0;
    } else if (StringCloser(c)) {
      closer = StringCloser(c);
    } else if (line.substr(i, kCommentStart.size()) == kCommentStart) {
      return TrimRight(line.substr(0, i));
    }
  }
  return TrimRight(line);
}

char ScriptScanner::Peek(size_t ahead) const {
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

void ScriptScanner::SkipBlanks() {
  while (pos_ < text_.size() && kBlanks.find(text_[pos_]) != std::string_view::npos) ++pos_;
}

bool ScriptScanner::AtEnd() {
  SkipBlanks();
  return pos_ >= text_.size();
}

std::string_view ScriptScanner::Rest() {
  SkipBlanks();
  return text_.substr(pos_);
}

std::string_view ScriptScanner::TakeRest() {
  std::string_view rest = Rest();
  pos_ = text_.size();
  return rest;
}

bool ScriptScanner::Keyword(std::string_view word) {
  SkipBlanks();
  // A keyword of letters must not run on into a longer word; "?" and "=" may.
  // As in FoxPro, a word may be cut to its first four letters or more.
  const bool wordLike = !word.empty() && IsWordByte(word.back());
  // For a word, length becomes that of the word in the text, and the comparison and the move use
  // it. LIBR matches LIBRARY, LIB is too short, and DO must be given in full because it has fewer
  // than four letters.
  size_t length = word.size();
  if (wordLike) {
    length = 0;
    while (IsWordByte(Peek(length))) ++length;
    if (length > word.size() || length < std::min(word.size(), kShortestAbbreviation)) return false;
  }
  // Matters for symbols, whose length comes from word and may exceed what is left of the text.
  if (text_.size() - pos_ < length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) !=
        std::toupper(static_cast<unsigned char>(word[i])))
      return false;
  }
  pos_ += length;
  return true;
}

// words must be separated by single blanks, while the text may have more. The position is put back
// when a later word fails, since the earlier ones have already moved it.
bool ScriptScanner::Keywords(std::string_view words) {
  size_t start = pos_;
  while (!words.empty()) {
    size_t blank = words.find(' ');
    std::string_view word = words.substr(0, blank);
    if (!Keyword(word)) {
      pos_ = start;
      return false;
    }
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
  return true;
}

bool ScriptScanner::PeekPunct(char c) {
  SkipBlanks();
  return Peek() == c;
}

bool ScriptScanner::Punct(char c) {
  if (!PeekPunct(c)) return false;
  ++pos_;
  return true;
}

std::optional<std::string> ScriptScanner::Identifier() {
  SkipBlanks();
  char first = Peek();
  if (!std::isalpha(static_cast<unsigned char>(first)) && first != '_') return std::nullopt;
  size_t start = pos_;
  while (IsWordByte(Peek())) ++pos_;
  return std::string(text_.substr(start, pos_ - start));
}

// A quoted name may be empty or contain blanks and stops; an empty bare name is a failure. Square
// brackets do not quote here, so '[' starts a bare name.
std::optional<std::string> ScriptScanner::Name(std::string_view stops) {
  SkipBlanks();
  if (IsQuote(Peek())) {
    std::string value, error;
    size_t start = pos_;
    if (String(&value, &error)) return value;
    pos_ = start;
    return std::nullopt;
  }
  size_t start = pos_;
  while (pos_ < text_.size() && kBlanks.find(text_[pos_]) == std::string_view::npos &&
         stops.find(text_[pos_]) == std::string_view::npos)
    ++pos_;
  if (pos_ == start) return std::nullopt;
  return std::string(text_.substr(start, pos_ - start));
}

bool ScriptScanner::Integer(int64_t *value, std::string *error) {
  error->clear();
  SkipBlanks();
  size_t start = pos_;
  size_t at = pos_;
  bool negative = Peek() == '-';
  if (negative) ++at;
  auto byteAt = [&](size_t i) { return i < text_.size() ? text_[i] : '\0'; };
  // No digit means no integer here: error stays empty and the caller may try another kind of
  // literal.
  if (!std::isdigit(static_cast<unsigned char>(byteAt(at)))) return false;
  int base = kDecimalBase;
  if (byteAt(at) == '0' && (byteAt(at + 1) == 'x' || byteAt(at + 1) == 'X')) {
    base = kHexBase;
    at += 2;
  }
  // The whole run of word bytes is taken, so 12ab is one bad integer and not 12 followed by a
  // name.
  size_t end = at;
  while (IsWordByte(byteAt(end))) ++end;
  std::string_view whole = text_.substr(start, end - start);
  std::string_view digits = text_.substr(at, end - at);
  bool bad = digits.empty();
  int64_t n = 0;
  for (char c : digits) {
    // Hex letters count from ten: 'F' - 'A' + 10 is 15. In a decimal literal a letter gives -1,
    // which marks it bad.
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : base == kHexBase && std::isxdigit(static_cast<unsigned char>(c))
                    ? std::toupper(static_cast<unsigned char>(c)) - 'A' + kDecimalBase
                    : -1;
    if (digit < 0) {
      bad = true;
      break;
    }
    n = n * base + digit;
    if (n > kMaxHexLiteral + 1) break;  // out of range either way; stop growing
  }
  if (bad) {
    *error = "bad integer '" + std::string(whole) + "'";
    return false;
  }
  // The sign goes on before the range test, so -2147483648 passes while 2147483648 does not. For
  // -0x10 the digits give 1, then 16, and the result is -16.
  if (negative) n = -n;
  int64_t highest = base == kHexBase ? kMaxHexLiteral : kMaxDecimalLiteral;
  bool inRange = n >= kMinDecimalLiteral && n <= highest;
  if (!inRange) {
    *error = "integer out of range '" + std::string(whole) + "'";
    return false;
  }
  *value = n;
  pos_ = end;
  return true;
}

bool ScriptScanner::String(std::string *value, std::string *error) {
  error->clear();
  SkipBlanks();
  const char closer = StringCloser(Peek());
  if (!closer) return false;
  // The first closer ends the string, since there is no escape for it; a string containing one
  // kind of quote must be opened with another.
  size_t close = text_.find(closer, pos_ + 1);
  if (close == std::string_view::npos) {
    *error = "unterminated string " + std::string(text_.substr(pos_));
    return false;
  }
  *value = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
  pos_ = close + 1;
  return true;
}

bool ScriptScanner::Logical(bool *value) {
  SkipBlanks();
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Peek(1))));
  if (Peek() != '.' || Peek(2) != '.' || (letter != 'T' && letter != 'F')) return false;
  *value = letter == 'T';
  pos_ += 3;
  return true;
}

}  // namespace script
