// The batch tools' path as `vork indent` runs it, in-process: the library
// loaded from its module file, each whole text opened, re-indented with Ctrl+I
// and taken back over the text read (sim::ReindentDriver::ReindentInPlace). Two kinds of text: a generated program
// of structures and statements, and one of very short lines (where the cost per
// line shows), both from 1 MB to 16 MB, so the time per MB can be seen to stay flat.
#include "drive/reindent_driver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "program_text.h"

namespace {

constexpr int64_t kMegabyte = 1 << 20;
constexpr int64_t kShortestLine = 16;  // bytes: the writer's lines are longer, so this many lines suffice

// Structures and statements as programmers write them, cut at a line start.
std::string Structured(int64_t bytes) {
  std::string text = bench_text::ProgramWriter(1).Write(static_cast<int>(bytes / kShortestLine));
  text.resize(text.rfind('\n', static_cast<size_t>(bytes)) + 1);
  return text;
}

// Lines of a few characters, an IF or ENDIF now and then.
std::string ShortLines(int64_t bytes) {
  std::string text;
  for (int i = 0; static_cast<int64_t>(text.size()) < bytes; ++i) {
    text += i % 10 == 0 ? "   IF a = 1\r\n" : i % 10 == 9 ? "   ENDIF\r\n" : "   x = " + std::to_string(i % 100) + "\r\n";
  }
  return text;
}

template <std::string (*Make)(int64_t)>
void Reindent(benchmark::State &state) {
  const std::string text = Make(state.range(0) * kMegabyte);
  drive::ReindentDriver driver;
  std::string error;
  if (!driver.Start({}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::string taken;
  for (auto _ : state) {
    state.PauseTiming();
    taken = text;
    state.ResumeTiming();
    benchmark::DoNotOptimize(driver.ReindentInPlace("BENCH.PRG", taken));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (const int64_t mb : {1, 4, 16}) b->Arg(mb);
}

BENCHMARK_TEMPLATE(Reindent, Structured)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Reindent, ShortLines)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
