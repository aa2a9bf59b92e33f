// A KEYBOARD string of N bytes, read into keys and typed into a window: the
// time per byte stays flat from 64 KB to 4 MB, for open braces with no close
// (each once looked for its close to the end) as for plain characters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "library_in_host.h"
#include "sim/key_labels.h"

namespace {

void ReadKeys(benchmark::State &state, char byte) {
  const std::string text(static_cast<size_t>(state.range(0)), byte);
  for (auto _ : state) {
    std::vector<KeyCode> keys;
    sim::ParseKeyText(text, &keys, nullptr);
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void OpenBraces(benchmark::State &state) { ReadKeys(state, '{'); }
void PlainCharacters(benchmark::State &state) { ReadKeys(state, 'a'); }

// Typed through the library's event handler into the stand-in's window.
void TypedIntoAWindow(benchmark::State &state) {
  sim::Host host;
  if (!SwitchOnLibraryIn(host)) {
    state.SkipWithError("no library");
    return;
  }
  const std::vector<KeyCode> keys(static_cast<size_t>(state.range(0)), 'a');
  for (auto _ : state) {
    state.PauseTiming();
    const WindowHandle w = host.OpenWindow("K.PRG", std::string_view());
    state.ResumeTiming();
    host.PressKeys(keys);
    state.PauseTiming();
    host.CloseWindow(w);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(OpenBraces)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCharacters)->RangeMultiplier(4)->Range(64 << 10, 4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(TypedIntoAWindow)->RangeMultiplier(4)->Range(64 << 10, 1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
