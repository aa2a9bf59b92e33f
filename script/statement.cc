/*
 * Turns one script line into a ScriptStatement by walking kForms from the top: the first row whose
 * keywords match fixes the kind, and that row's operand parser fills the fields the kind uses. The
 * operand parsers share one ScriptScanner, so each picks up where the last read stopped, and they
 * return false on failure. ParseStatement resets the statement and the error text before calling
 * them, and several parsers lean on that reset. It also rejects leftover text, so a parser can
 * simply stop after its last operand. ParseClock works on plain text without a scanner and can be
 * called on its own.
 */
#include "script/statement.h"

#include <cctype>
#include <limits>

namespace script {
namespace {

using Parser = bool (*)(ScriptScanner &, ScriptStatement *, std::string *);

// The bounds are int64_t, like the value Number reads, so a byte count of 4294967296 compares as
// too large instead of wrapping to 0.
constexpr int64_t kMaxCount = std::numeric_limits<uint32_t>::max();
constexpr int64_t kMaxPosition = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxKey = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinKey = std::numeric_limits<int32_t>::min();

// Reads one integer, checks it against low and high (both inclusive) and appends it to
// st->numbers. Values land in the order they are written, so SELECT 1,2 TO 3,4 leaves {1, 2, 3,
// 4}. The error text must be empty on entry.
bool Number(ScriptScanner &s, int64_t low, int64_t high, const char *what, ScriptStatement *st,
            std::string *error) {
  int64_t n = 0;
  if (!s.Integer(&n, error)) {
    // An error already set by Integer says more than "missing" would, so it is kept; an empty one
    // means that no number was found.
    if (error->empty()) *error = std::string("missing ") + what;
    return false;
  }
  if (n < low || n > high) {
    *error = std::string(what) + " out of range " + std::to_string(n) + " (" + std::to_string(low) + " to " +
             std::to_string(high) + ")";
    return false;
  }
  st->numbers.push_back(n);
  return true;
}

bool Comma(ScriptScanner &s, std::string *error) {
  if (s.Punct(',')) return true;
  *error = "missing ','";
  return false;
}

bool LineColumn(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  return Number(s, 0, kMaxPosition, "line", st, error) && Comma(s, error) &&
         Number(s, 0, kMaxPosition, "column", st, error);
}

// Both ends go through LineColumn, so numbers holds start line, start column, end line, end
// column. The order of the two ends is not checked here.
bool ParseRange(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  if (!LineColumn(s, st, error)) return false;
  if (!s.Keyword("TO")) {
    *error = "missing TO";
    return false;
  }
  return LineColumn(s, st, error);
}

// Succeeds whatever follows, even nothing, in which case the name is what TakeRest returns for an
// empty rest. The two known names are stored in this exact spelling.
bool ParseLibraryName(ScriptScanner &s, ScriptStatement *st, std::string *) {
  // Any name is taken here; the session says which it knows.
  if (s.Keyword("DOS")) st->name = "DOS";
  else if (s.Keyword("WIN")) st->name = "WIN";
  else st->name = std::string(s.TakeRest());
  return true;
}

bool ParseName(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  std::optional<std::string> name = s.Name();
  if (!name) {
    *error = "missing name";
    return false;
  }
  st->name = std::move(*name);
  return true;
}

bool ParseOperand(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  return ParseExpression(s, &st->expression, error);
}

// The first value goes to expression and the others to more: "? 1, 2, 3" gives expression 1 and
// more {2, 3}. The element is added before it is parsed, so a failed parse leaves an unfinished
// one at the end of more.
bool ParseList(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  if (!ParseOperand(s, st, error)) return false;
  while (s.Punct(',')) {
    st->more.emplace_back();
    if (!ParseExpression(s, &st->more.back(), error)) return false;
  }
  return true;
}

bool ParseFileHead(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  std::optional<std::string> name = s.Name("=");
  if (!name) {
    *error = "missing file name";
    return false;
  }
  st->name = std::move(*name);
  if (!s.Punct('=')) return true;
  // Overrides the FileBlock kind that ParseStatement took from the table row, which works only
  // because the kind is set before the operand parser runs.
  st->kind = StatementKind::FileBytes;
  return ParseOperand(s, st, error);
}

bool ParseAnswer(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  if (!ParseOperand(s, st, error)) return false;
  if (!s.Keyword("KEY")) {
    // With the default filled in, a parsed ANSWER has exactly one entry in numbers, whether or not
    // KEY was written.
    st->numbers.push_back(kDefaultAnswerKey);
    return true;
  }
  return Number(s, kMinKey, kMaxKey, "key", st, error);
}

// NONE leaves numbers empty, which keeps it distinct from CHOOSE 0, where numbers is {0}.
bool ParseChoice(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  if (s.Keyword("NONE")) return true;
  return Number(s, 0, kMaxPosition, "item index", st, error);
}

// OFF stores nothing: st->on is already false from the reset in ParseStatement.
bool ParseOnOff(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  if (s.Keyword("ON")) st->on = true;
  else if (!s.Keyword("OFF")) {
    *error = "expected ON or OFF";
    return false;
  }
  return true;
}

// Takes the whole rest of the line because the clock text contains a blank of its own; the text is
// kept for the error message.
bool ParseClockOperand(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  std::string_view text = s.TakeRest();
  if (!ParseClock(text, &st->clock)) {
    *error = "bad clock '" + std::string(text) + "' (yyyy-mm-dd hh:mm:ss)";
    return false;
  }
  return true;
}

bool ParseScreen(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  return Number(s, 1, kMaxScreenCells, "columns", st, error) && Comma(s, error) &&
         Number(s, 1, kMaxScreenCells, "rows", st, error);
}

bool ParseMemoryLimit(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  return Number(s, 0, kMaxCount, "byte count", st, error);
}

bool ParseIdle(ScriptScanner &s, ScriptStatement *st, std::string *error) {
  return Number(s, 0, kMaxIdleTicks, "tick count", st, error);
}

struct StatementForm {
  std::string_view words;  // the keywords that start it, blank-separated
  StatementKind kind;
  // Called with the scanner just past the keywords and with the statement's kind already set.
  Parser operands;  // null: no operands
  StatementUsage usage;
};

// One row per statement form; the first whose keywords match is taken.
constexpr StatementForm kForms[] = {
    {"SET LIBRARY TO", StatementKind::SetLibrary, ParseLibraryName, {"SET LIBRARY TO DOS|WIN", "load a deliverable"}},
    {"RELEASE LIBRARY", StatementKind::ReleaseLibrary, nullptr, {"RELEASE LIBRARY", "unload it"}},
    {"?", StatementKind::Print, ParseList, {"? expr, ...", "print values (? VORKCALL(34, .T.))"}},
    {"=", StatementKind::Evaluate, ParseOperand, {"= expr", "evaluate, print nothing"}},
    {"FILE", StatementKind::FileBlock, ParseFileHead, {"FILE name ... ENDFILE", "write the lines between to a file"}},
    {"ENDFILE", StatementKind::EndFile, nullptr, {}},
    {"MODIFY COMMAND", StatementKind::ModifyCommand, ParseName, {"MODIFY COMMAND file", "open a window on the file"}},
    {"ACTIVATE WINDOW", StatementKind::ActivateWindow, ParseName, {"ACTIVATE WINDOW file", "bring its window to the front"}},
    {"CLOSE WINDOW", StatementKind::CloseWindow, ParseName, {"CLOSE WINDOW file", "close its window"}},
    {"KEYBOARD", StatementKind::Keyboard, ParseOperand, {"KEYBOARD \"{CTRL+Y}\"", "press keys"}},
    {"CURSOR", StatementKind::Cursor, LineColumn, {"CURSOR line,col", "move the cursor"}},
    {"SELECT", StatementKind::Select, ParseRange, {"SELECT line,col TO line,col", "select text"}},
    {"ANSWER", StatementKind::Answer, ParseAnswer, {"ANSWER expr [KEY n]", "answer the next prompt field"}},
    {"CHOOSE", StatementKind::Choose, ParseChoice, {"CHOOSE n | NONE", "choose in the next popup"}},
    {"CAPSLOCK", StatementKind::CapsLock, ParseOnOff, {"CAPSLOCK ON|OFF", "the Caps Lock state"}},
    {"CLOCK", StatementKind::Clock, ParseClockOperand, {"CLOCK yyyy-mm-dd hh:mm:ss", "set the clock"}},
    {"SCREEN", StatementKind::Screen, ParseScreen, {"SCREEN cols,rows", "the library's screen size"}},
    {"MEMORY LIMIT", StatementKind::MemoryLimit, ParseMemoryLimit, {"MEMORY LIMIT n", "limit memory handles to n bytes"}},
    {"MEMORY UNLIMITED", StatementKind::MemoryUnlimited, nullptr, {"MEMORY UNLIMITED", "lift the limit"}},
    {"IDLE", StatementKind::Idle, ParseIdle, {"IDLE n", "let n clock ticks pass"}},
    {"SHOW", StatementKind::Show, nullptr, {"SHOW", "print the front window"}},
    {"TYPE", StatementKind::Type, ParseName, {"TYPE file", "print a file"}},
    {"LOG CLEAR", StatementKind::LogClear, nullptr, {"LOG CLEAR", "forget the host calls logged"}},
    {"LOG", StatementKind::Log, nullptr, {"LOG", "print the host calls logged"}},
};

constexpr int kDecimalBase = 10;

// Reads exactly count digits, so fields need their leading zeros: "07" gives 0 * 10 + 7 = 7, while
// "7-" fails. On failure neither *at nor *value changes.
bool ReadDigits(std::string_view text, size_t *at, size_t count, int *value) {
  if (*at + count > text.size()) return false;
  int n = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[*at + i];
    // isdigit is undefined for negative values other than EOF, which a plain char above 0x7F may
    // be; hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * kDecimalBase + (c - '0');
  }
  *at += count;
  *value = n;
  return true;
}

// Steps over one expected separator; at the end of the text, or on another character, it fails and
// leaves *at in place.
bool ReadByte(std::string_view text, size_t *at, char expected) {
  if (*at >= text.size() || text[*at] != expected) return false;
  ++*at;
  return true;
}

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;
constexpr int kMonths = 12;
constexpr int kHours = 24;
constexpr int kMinutes = 60;
constexpr int kSeconds = 60;
constexpr int kDaysInMonth[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;

// Centuries are leap years only when divisible by 400, so 2000 has a February 29.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// Checks the layout first, then the ranges, then the day against its month. *clock is written only
// on success.
bool ParseClock(std::string_view text, LocalDateTime *clock) {
  constexpr size_t kYearDigits = 4, kFieldDigits = 2;
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The && chain runs left to right and stops at the first mismatch, each step starting where the
  // one before left at. The final comparison refuses text after the seconds.
  bool shaped = ReadDigits(text, &at, kYearDigits, &year) && ReadByte(text, &at, '-') &&
                ReadDigits(text, &at, kFieldDigits, &month) && ReadByte(text, &at, '-') &&
                ReadDigits(text, &at, kFieldDigits, &day) && ReadByte(text, &at, ' ') &&
                ReadDigits(text, &at, kFieldDigits, &hour) && ReadByte(text, &at, ':') &&
                ReadDigits(text, &at, kFieldDigits, &minute) && ReadByte(text, &at, ':') &&
                ReadDigits(text, &at, kFieldDigits, &second) && at == text.size();
  // Hour, minute and second need no lower bound, since ReadDigits accepts no sign. The month must
  // be checked here, before it indexes kDaysInMonth.
  if (!shaped || year < kFirstYear || year > kLastYear || month < 1 || month > kMonths || hour >= kHours ||
      minute >= kMinutes || second >= kSeconds)
    return false;
  // For 2024-02-30 this gives 28 + 1 = 29, so the day is refused; in 2023 February 29 is refused
  // too.
  int days = kDaysInMonth[month - 1] + (month == kFebruary && IsLeapYear(year) ? 1 : 0);
  if (day < 1 || day > days) return false;
  *clock = LocalDateTime{static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day),
                         static_cast<uint8_t>(hour),  static_cast<uint8_t>(minute), static_cast<uint8_t>(second),
                         0};
  return true;
}

std::vector<StatementUsage> StatementUsages() {
  std::vector<StatementUsage> usages;
  for (const StatementForm &form : kForms) {
    // Rows with an empty usage, such as ENDFILE, are parsed but not listed. The views returned
    // point at string literals, so they stay valid.
    if (!form.usage.form.empty()) usages.push_back(form.usage);
  }
  return usages;
}

// On failure the statement may be partly filled, with its kind already set, so callers should use
// it only after a true result.
bool ParseStatement(std::string_view line, ScriptStatement *statement, std::string *error) {
  error->clear();
  *statement = ScriptStatement{};
  ScriptScanner scanner(StripComment(line));
  // A blank or comment-only line succeeds with the kind left at Nothing.
  if (scanner.AtEnd()) return true;
  for (const StatementForm &form : kForms) {
    // Trying the next row relies on a failed match leaving the scanner where it was. Row order
    // matters where one form begins another: LOG CLEAR stands before LOG, which would otherwise
    // match first and leave CLEAR over.
    if (!scanner.Keywords(form.words)) continue;
    statement->kind = form.kind;
    // Once the keywords match, a bad operand ends the parse; later rows are not tried.
    if (form.operands && !form.operands(scanner, statement, error)) return false;
    if (!scanner.AtEnd()) {
      *error = "unexpected '" + std::string(scanner.Rest()) + "'";
      return false;
    }
    return true;
  }
  // Only the first word is quoted in the message. Without a blank or tab, find_first_of returns
  // npos and substr keeps the whole rest.
  std::string_view rest = scanner.Rest();
  *error = "unknown statement '" + std::string(rest.substr(0, rest.find_first_of(" \t"))) + "'";
  return false;
}

}  // namespace script
