// The line-block and scrap commands through the stand-in: Ctrl+Right and
// Ctrl+Left over blocks of growing size in a 60,000-line text (each line costs
// a few host calls, whatever the text's size), and the ten scraps written to
// and read back from the scrap file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "library_in_host.h"

using namespace vorkdemo;

namespace {

constexpr KeyCode kCtrlLeft = 0x2173;
constexpr KeyCode kCtrlRight = 0x2174;
constexpr KeyCode kF2 = 0x013C;
constexpr int kTextLines = 60000;
constexpr int kScraps = 10;
constexpr size_t kScrapBytes = 6000;
constexpr int32_t kCallScrapFileName = 26;
constexpr int32_t kCallWriteScraps = 27;
constexpr int32_t kCallReadScraps = 28;

// The library switched on in the host; false with the reason on failure.
bool Prepare(sim::Host &host, std::string &error) {
  if (!SwitchOnLibraryIn(host)) {
    error = "the library did not load";
    return false;
  }
  return true;
}

// A folder for the scrap file, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    char dir[] = "/tmp/vork-bench-XXXXXX";
    if (mkdtemp(dir) != nullptr) path_ = dir;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;
  const std::filesystem::path &path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ProgramText(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "x = " + std::to_string(i) + "\r\n";
  return text;
}

void ShiftRightAndLeft(benchmark::State &state) {
  sim::Host host;
  std::string error;
  if (!Prepare(host, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string text = ProgramText(kTextLines);
  const WindowHandle w = host.OpenWindow("BENCH.PRG", text);
  sim::EditorWindow &window = *host.Window(w);
  const auto blockLines = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    window.Select(window.text().LineStart(0), window.text().LineStart(blockLines));
    host.PressKey(kCtrlRight);
    host.PressKey(kCtrlLeft);
  }
  if (window.Text() != text) state.SkipWithError("the text did not come back");
  state.SetItemsProcessed(state.iterations() * blockLines * 2);
}

void ScrapFileRoundTrip(benchmark::State &state) {
  sim::Host host;
  std::string error;
  const ScratchFolder folder;
  if (folder.path().empty() || !Prepare(host, error)) {
    state.SkipWithError(folder.path().empty() ? "no scratch folder" : error.c_str());
    return;
  }
  const std::string fileName = (folder.path() / "B.SGS").string();
  host.Call("VORKCALL", {sim::FoxValue::Int(kCallScrapFileName), sim::FoxValue::Text(fileName)});
  const WindowHandle w = host.OpenWindow("BENCH.PRG", std::string(kScrapBytes, 'q'));
  for (int n = 0; n < kScraps; ++n) {
    host.Window(w)->Select(0, kScrapBytes);
    host.QueueKey(static_cast<KeyCode>('0' + n));
    host.PressKey(kF2);
  }
  for (auto _ : state) {
    host.Call("VORKCALL", {sim::FoxValue::Int(kCallWriteScraps)});
    host.Call("VORKCALL", {sim::FoxValue::Int(kCallReadScraps)});
  }
  if (gLibrary.settings.transferResult != 0) state.SkipWithError("the scrap file did not read back");
  state.SetBytesProcessed(state.iterations() * kScraps * kScrapBytes * 2);
}

BENCHMARK(ShiftRightAndLeft)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrapFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
