// The procedure list through the stand-in: Shift+F11 scanning texts of growing
// size (each piece of 16,384 characters is copied once and each line looked at
// by its first two bytes), and a list still valid shown again without a scan.
#include <benchmark/benchmark.h>

#include <string>

#include "library_in_host.h"

using namespace vorkdemo;

namespace {

constexpr KeyCode kShiftF11 = 0x1187;
constexpr int kLinesPerDefinition = 200;

// A program of the given lines with a definition every kLinesPerDefinition lines.
std::string ProgramText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += i % kLinesPerDefinition == 0 ? "PROCEDURE P" + std::to_string(i) : "  x = x + " + std::to_string(i);
    text += "\r\n";
  }
  return text;
}

// A host with the library switched on and a window on a text of lines lines;
// the popup is always left without a choice.
bool Prepare(sim::Host &host, int lines) {
  if (!SwitchOnLibraryIn(host)) return false;
  host.SetPopupChooser([](const sim::Popup &, ItemId) { return std::optional<size_t>(); });
  host.OpenWindow("BENCH.PRG", ProgramText(lines));
  return true;
}

void ScanAndShow(benchmark::State &state) {
  sim::Host host;
  const auto lines = static_cast<int>(state.range(0));
  if (!Prepare(host, lines)) {
    state.SkipWithError("the library did not load");
    return;
  }
  for (auto _ : state) {
    ClearFlag(kProcListValid);  // as a re-indentation leaves it: the next list scans
    host.PressKey(kShiftF11);
  }
  if (gLibrary.procs.list.itemCount != (lines + kLinesPerDefinition - 1) / kLinesPerDefinition) {
    state.SkipWithError("the list does not hold every definition");
  }
  state.SetItemsProcessed(state.iterations() * lines);
}

void ShowValidList(benchmark::State &state) {
  sim::Host host;
  const auto lines = static_cast<int>(state.range(0));
  if (!Prepare(host, lines)) {
    state.SkipWithError("the library did not load");
    return;
  }
  host.PressKey(kShiftF11);
  for (auto _ : state) host.PressKey(kShiftF11);
}

BENCHMARK(ScanAndShow)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowValidList)->Arg(60000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
