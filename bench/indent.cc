// Re-indentation throughput on a generated 60,000-line FoxPro program, and on
// prefixes of it from 20 KB up: (a) the engine alone, chunk by chunk; (b) Ctrl+I
// on the whole text through the stand-in, the library hosted in-process. Then
// the engine alone on the two texts of bench/whole_process.sh, 4 MB each: the
// demo project's programs repeated, and short lines (where the cost per line
// shows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "library_in_host.h"
#include "program_text.h"
#include "unit/indent/engine_driver.h"

using namespace vorkdemo;

namespace {

constexpr int kProgramLines = 60000;
constexpr KeyCode kCtrlI = 0x2009;
constexpr int64_t kKilobyte = 1024;
constexpr int64_t kWholeProgram = 2048 * kKilobyte;  // more than the program holds: all of it

const std::string &Program() {
  static const std::string program = bench_text::ProgramWriter(1).Write(kProgramLines);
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

constexpr size_t kMixSize = 4 << 20;

std::string DemoProgramsRepeated() {
  std::string programs;
  for (const char *name : {"ORDERS.PRG", "REPORT.PRG"}) {
    std::ifstream file(std::string(VORK_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    programs += bytes.str();
  }
  std::string text;
  while (!programs.empty() && text.size() < kMixSize) text += programs;
  return text;
}

std::string ShortLines() {
  std::string text;
  for (int i = 0; text.size() < kMixSize; ++i) {
    text += i % 10 == 0 ? "   IF a = 1\r\n" : i % 10 == 9 ? "   ENDIF\r\n" : "   x = " + std::to_string(i % 100) + "\r\n";
  }
  return text;
}

template <std::string (*Make)()>
void EngineOn(benchmark::State &state) {
  const std::string text = Make();
  const IndentSettings settings{1, '\t', 0};
  for (auto _ : state) benchmark::DoNotOptimize(indent_test::RunEngineOverText(text, settings));
  Describe(state, text);
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (const int64_t kb : {20, 80, 300, 1200}) b->Arg(kb * kKilobyte);
  b->Arg(kWholeProgram);
}

BENCHMARK(EngineAlone)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(CtrlIThroughStandIn)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(EngineOn, DemoProgramsRepeated)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(EngineOn, ShortLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
