// The batch tools' path as `vork indent` runs it, in-process: the library
// loaded from its module file, each whole text opened, re-indented with Ctrl+I
// and taken back over the text read (drive::ReindentDriver::ReindentInPlace), or
// made in the text's own memory (ReindentOver). Two kinds of text: a generated
// program of structures and statements, and one of very short lines (where the
// cost per line shows), both from 1 MB to 16 MB, so the time per MB can be seen
// to stay flat.
#include "drive/reindent_driver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "program_text.h"
#include "sim/text_buffer.h"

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

// How the text is handed over: copied into the window and taken back over
// it (ReindentInPlace, as for standard input), or the window made in its own
// memory (ReindentOver, as for a file).
enum class Handed { Copied, Over };

template <std::string (*Make)(int64_t), Handed kHanded>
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
    taken.reserve(sim::TextBuffer::RoomOver(text.size()));
    taken = text;
    state.ResumeTiming();
    if constexpr (kHanded == Handed::Copied) {
      benchmark::DoNotOptimize(driver.ReindentInPlace("BENCH.PRG", taken));
    } else {
      benchmark::DoNotOptimize(driver.ReindentOver("BENCH.PRG", taken));
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void Sizes(benchmark::internal::Benchmark *b) {
  for (const int64_t mb : {1, 4, 16}) b->Arg(mb);
}

BENCHMARK_TEMPLATE(Reindent, Structured, Handed::Copied)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Reindent, ShortLines, Handed::Copied)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Reindent, Structured, Handed::Over)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(Reindent, ShortLines, Handed::Over)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
