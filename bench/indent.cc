// Re-indentation throughput on a generated 60,000-line FoxPro program, and on
// prefixes of it from 20 KB up: (a) the engine alone, chunk by chunk; (b) Ctrl+I
// on the whole text through the stand-in, the library hosted in-process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "library_in_host.h"
#include "unit/indent/engine_driver.h"

namespace {

constexpr int kProgramLines = 60000;
constexpr int kMaxDepth = 6;
constexpr KeyCode kCtrlI = 0x2009;
constexpr int64_t kKilobyte = 1024;
constexpr int64_t kWholeProgram = 2048 * kKilobyte;  // more than the program holds: all of it

// Writes statements and nested structures, unindented, as a programmer's
// untidy file would be after pasting.
class ProgramWriter {
 public:
  explicit ProgramWriter(uint32_t seed) : random_(seed) {}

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
  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  void Line(const std::string &text) {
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

const std::string &Program() {
  static const std::string program = ProgramWriter(1).Write(kProgramLines);
  return program;
}

// The first bytes of the program, cut at a line start.
std::string Prefix(int64_t bytes) {
  const std::string &program = Program();
  if (static_cast<size_t>(bytes) >= program.size()) return program;
  return program.substr(0, program.rfind('\n', static_cast<size_t>(bytes)) + 1);
}

void Describe(benchmark::State &state, const std::string &text) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["KB"] = static_cast<double>(text.size()) / kKilobyte;
  state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}

void EngineAlone(benchmark::State &state) {
  const std::string text = Prefix(state.range(0));
  const IndentSettings settings{1, '\t', 0};
  for (auto _ : state) benchmark::DoNotOptimize(indent_test::RunEngineOverText(text, settings));
  Describe(state, text);
}

void CtrlIThroughStandIn(benchmark::State &state) {
  const std::string text = Prefix(state.range(0));
  sim::Host host;
  if (!SwitchOnLibraryIn(host)) {
    state.SkipWithError("the library did not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    const WindowHandle w = host.OpenWindow("BENCH.PRG", text);
    state.ResumeTiming();
    host.PressKey(kCtrlI);
    state.PauseTiming();
    host.CloseWindow(w);
    state.ResumeTiming();
  }
  Describe(state, text);
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (const int64_t kb : {20, 80, 300, 1200}) b->Arg(kb * kKilobyte);
  b->Arg(kWholeProgram);
}

BENCHMARK(EngineAlone)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(CtrlIThroughStandIn)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
