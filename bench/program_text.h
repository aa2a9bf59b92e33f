// Generated FoxPro programs for the benchmarks: ProgramWriter writes
// statements and nested structures of every kind the engine knows, unindented,
// as a programmer's untidy file would be after pasting.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace bench_text {

// Block calls itself with depth + 1 and Write starts it at 1, so a Block at depth 6 writes plain
// statements only. This bound is what ends the recursion.
inline constexpr int kMaxDepth = 6;

// Every random choice draws from one generator through Pick, so a seed and a line count fix the
// text. Adding, dropping or reordering a Pick call changes everything written after it.
class ProgramWriter {
 public:
  explicit ProgramWriter(uint32_t seed) : random_(seed) {}

  // The count is checked only between routines, so the text can run past it but always ends with a
  // complete routine. Text and count carry over: a second call takes lines as the new total and
  // returns the earlier text too.
  std::string Write(int lines) {
    while (lines_ < lines) {
      const bool function = Pick(2) == 0;
      Line((function ? "FUNCTION Fn" : "PROCEDURE Proc") + std::to_string(lines_));
      Line("* " + Words(4));
      Line("PARAMETERS lnCount, lcName");
      Block(1);
      Line(function ? "RETURN lnResult" : "RETURN");
      Line("");
    }
    return text_;
  }

 private:
  // Gives 0 to n - 1; n must be above zero, as it is the divisor.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  void Line(const std::string &text) {
    // Zero to two spaces, whatever the nesting depth.
    text_ += std::string(Pick(3), ' ') + text + "\r\n";
    ++lines_;
  }

  std::string Words(int count) {
    static const char *const kWords[] = {"customer", "total", "invoice", "line", "tax", "amount", "check", "next"};
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(i ? " " : "") + kWords[Pick(8)];
    return out;
  }

  void Statements() {
    for (int i = Pick(4) + 1; i > 0; --i) {
      switch (Pick(6)) {
        case 0: Line("lnTotal = lnTotal + invoice.amount * (1 + lnTax)"); break;
        case 1: Line("REPLACE customer.balance WITH customer.balance - lnPaid"); break;
        case 2:
          // The trailing semicolons continue the statement, so these three lines must stay
          // together.
          Line("lcText = \"" + Words(3) + "\" + ;");
          Line("ALLTRIM(customer.name) + ;");
          Line("\" done\"");
          break;
        case 3: Line("* " + Words(5)); break;
        case 4: Line("DO ShowStatus WITH lnCount"); break;
        default: Line("SKIP"); break;
      }
    }
  }

  void Block(int depth) {
    for (int i = Pick(3) + 1; i > 0; --i) {
      Statements();
      if (depth >= kMaxDepth) continue;
      switch (Pick(7)) {
        case 0:
          Line("IF lnCount > 0 .AND. !EOF()");
          Block(depth + 1);
          Line("ELSE");
          Block(depth + 1);
          Line("ENDIF");
          break;
        case 1:
          Line("DO CASE");
          // Counts down: a pick of 2 writes CASE 3, 2, 1.
          for (int c = Pick(3) + 1; c > 0; --c) {
            Line("CASE lnCount = " + std::to_string(c));
            Block(depth + 1);
          }
          Line("OTHERWISE");
          Statements();
          Line("ENDCASE");
          break;
        case 2:
          Line("DO WHILE !EOF()");
          Block(depth + 1);
          Line("ENDDO");
          break;
        case 3:
          Line("FOR lnI = 1 TO lnCount");
          Block(depth + 1);
          Line(Pick(2) ? "ENDFOR" : "NEXT");
          break;
        case 4:
          Line("SCAN FOR invoice.open");
          Block(depth + 1);
          Line("ENDSCAN");
          break;
        case 5:
          Line("TEXT");
          Line("Dear " + Words(2) + ",");
          // Literal text between TEXT and ENDTEXT, so it has no ENDIF.
          Line("IF this were code it would not count");
          Line("ENDTEXT");
          break;
        default: Line(""); break;
      }
    }
  }

  std::mt19937 random_;
  std::string text_;
  int lines_ = 0;
};

}  // namespace bench_text
