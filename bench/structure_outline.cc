// The structure outline of a 1.6 MB program (drive/structure_scan.h), in its
// two parts: the scratch re-indentation that gives the levels, and the
// library's class of every line that the outline is made with.
#include "drive/structure_scan.h"

#include <benchmark/benchmark.h>

#include <string>

#include "program_text.h"
#include "sim/host.h"

namespace {

constexpr size_t kDocumentBytes = size_t{1600} * 1024;

const std::string &Program() {
  static const std::string text = [] {
    std::string program;
    for (uint32_t seed = 1; program.size() < kDocumentBytes; ++seed) program += bench_text::ProgramWriter(seed).Write(20000);
    return program.substr(0, program.rfind('\n', kDocumentBytes) + 1);
  }();
  return text;
}

drive::ReindentDriver &Driver() {
  static drive::ReindentDriver driver;
  static const bool started = [] {
    std::string error;
    return driver.Start(drive::OutlineLevelOptions(drive::Deliverable::Dos), error);
  }();
  (void)started;
  return driver;
}

void BM_Outline(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(drive::ScanStructures(Driver(), "BENCH.PRG", Program()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Program().size()));
}
BENCHMARK(BM_Outline)->Unit(benchmark::kMillisecond);

void BM_OutlineLevels(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(Driver().ReindentText("BENCH.PRG", Program()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Program().size()));
}
BENCHMARK(BM_OutlineLevels)->Unit(benchmark::kMillisecond);

void BM_OutlineFromLevels(benchmark::State &state) {
  const std::string levels = Driver().ReindentText("BENCH.PRG", Program());
  const ToolLineClassEntry classify = Driver().host().LineClassifier();
  for (auto _ : state) benchmark::DoNotOptimize(sim::OutlineStructures(Program(), levels, classify));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Program().size()));
}
BENCHMARK(BM_OutlineFromLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
