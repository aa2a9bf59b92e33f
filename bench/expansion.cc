// One expansion through the stand-in: Space after an abbreviation whose entry
// stands last in a 60 KB abbreviation table, so the lookup reads the whole
// table; and Space after a word that has no entry.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "abbrev/abbreviation_lookup.h"
#include "library_in_host.h"

using namespace vorkdemo;

namespace {

constexpr size_t kTableBytes = 60 * 1024;
constexpr KeyCode kSpace = ' ';

// Filler entries of four letters, then the one looked up.
std::string AbbreviationTable() {
  std::string table = "benchmark abbreviations\r\n";
  const std::string last = "~IFE IF \xFB\r\nELSE\r\nENDIF~";
  for (int n = 0; table.size() + last.size() < kTableBytes; ++n) {
    std::string name = {static_cast<char>('A' + n % 26), static_cast<char>('A' + n / 26 % 26),
                        static_cast<char>('A' + n / 676 % 26), 'Q'};
    table += "~" + name + " DO WHILE .T.\r\n\tSKIP\r\nENDDO\r\n";
  }
  table.resize(kTableBytes - last.size(), ' ');
  return table + last;
}

// Switches the library on in the host and loads the table from a scratch
// folder; false with the reason on failure.
bool Prepare(sim::Host &host, std::string &error) {
  char dir[] = "/tmp/vork-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    error = "no scratch folder";
    return false;
  }
  const std::filesystem::path file = std::filesystem::path(dir) / "T.EXP";
  std::ofstream(file, std::ios::binary) << AbbreviationTable();
  if (!SwitchOnLibraryIn(host)) {
    error = "the library did not load";
    return false;
  }
  host.Call("VORKCALL", {sim::FoxValue::Int(2), sim::FoxValue::Text(file.string())});
  host.Call("VORKCALL", {sim::FoxValue::Int(13), sim::FoxValue::Bool(true)});
  std::filesystem::remove_all(dir);
  if (gLibrary.abbrev.tableSize != kTableBytes) {
    error = "the table did not load";
    return false;
  }
  return true;
}

void SpaceAfter(benchmark::State &state, const std::string &word, const std::string &expected) {
  sim::Host host;
  std::string error;
  if (!Prepare(host, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string before = "x = 1\r\n" + word;
  for (auto _ : state) {
    state.PauseTiming();
    const WindowHandle w = host.OpenWindow("BENCH.PRG", before);
    host.Window(w)->MoveCursor(static_cast<TextPos>(before.size()));
    state.ResumeTiming();
    host.PressKey(kSpace);
    state.PauseTiming();
    if (host.Window(w)->Text() != expected) state.SkipWithError("unexpected text");
    host.CloseWindow(w);
    state.ResumeTiming();
  }
}

void SpaceAfterAbbreviation(benchmark::State &state) { SpaceAfter(state, "ife", "x = 1\r\nIF  \r\nELSE\r\nENDIF"); }
void SpaceAfterOtherWord(benchmark::State &state) { SpaceAfter(state, "xyz", "x = 1\r\nxyz "); }

// The lookup alone: one search of the whole table.
void LookupAlone(benchmark::State &state) {
  sim::Host host;
  std::string error;
  if (!Prepare(host, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    LookupResult found = FindAbbreviation("~IFE ");
    benchmark::DoNotOptimize(found);
    ReleaseAbbreviationTable();
  }
}

BENCHMARK(LookupAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpaceAfterAbbreviation)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpaceAfterOtherWord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
