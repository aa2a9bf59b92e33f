/*
 * Plays a script line by line into a session on a simulated host and gathers what the fault tests
 * compare. The fault is planted before the session starts, a snapshot follows each line fed and
 * each key observed, and leftover blocks are counted only after the session has ended and the
 * library is released. A run changes the current folder of the whole process, so two runs must not
 * overlap.
 */
#include "unit/faults/scenario_run.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "script/session.h"

namespace vork_faults {

namespace {

namespace fs = std::filesystem;

// A scratch folder made current for one run.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(fs::current_path()) {
    char dir[] = "/tmp/vork-faults-XXXXXX";
    if (mkdtemp(dir) != nullptr) path_ = dir;
    // If mkdtemp failed, path_ is empty and this throws, so the script is never written into the
    // caller's folder.
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    // Leave the folder before removing it, so the process is not left in a deleted one.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

 private:
  fs::path previous_;
  fs::path path_;
};

Snapshot TakeSnapshot(sim::Host &host) {
  Snapshot s;
  for (const WindowHandle w : host.windows().Order()) {
    const sim::EditorWindow *window = host.Window(w);
    s.windows[w] = {window->fileName(), window->Text()};
  }
  for (const fs::directory_entry &entry : fs::directory_iterator(".")) {
    if (entry.is_regular_file()) s.files[entry.path().filename()] = ReadBytes(entry.path());
  }
  // Both counts are running totals, so the first step whose total reaches k is the one where the
  // k-th fault strikes.
  s.requests = host.memory().requestCount();
  s.fileOperations = host.machine().fileOperations().size();
  return s;
}

}  // namespace

std::string ReadBytes(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

RunRecord RunScenario(const std::string &scriptName, const std::string &script, const FaultPlan &plan) {
  ScratchFolder scratch;
  std::ofstream(scriptName, std::ios::binary) << script;
  RunRecord record;
  sim::Host host;
  switch (plan.kind) {
    case FaultKind::None: break;
    case FaultKind::Memory: host.memory().FailRequest(plan.nth); break;
    case FaultKind::FileFails: host.machine().AddFileFault({plan.nth, 0, kFileFaultFail}); break;
    case FaultKind::FileShort: host.machine().AddFileFault({plan.nth, 0, plan.answer}); break;
  }
  std::ostringstream transcript;
  script::ScriptOptions options;
  options.libraryDirectory = VORK_BIN_DIR;
  {
    script::ScriptSession session(host, transcript, options);
    host.SetKeyObserver([&](KeyCode) { record.steps.push_back(TakeSnapshot(host)); });
    record.steps.push_back(TakeSnapshot(host));
    std::string_view rest = script;
    script::ScriptError error;
    bool going = true;
    while (going && !rest.empty()) {
      // Without a newline end is npos and the whole rest is fed: "A\nB" gives "A", then "B". A
      // final newline adds no empty line.
      const size_t end = rest.find('\n');
      going = session.Feed(rest.substr(0, end), &error);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      record.steps.push_back(TakeSnapshot(host));
    }
    if (going) session.Finish(&error);
    // The observer refers to locals of this function, so it is removed once Finish can no longer
    // play keys.
    host.SetKeyObserver({});
  }
  if (host.libraryLoaded()) host.ReleaseLibrary();
  record.fileOperations = host.machine().fileOperations();
  record.misuse = host.memory().faults();
  record.misuse.insert(record.misuse.end(), host.log().faults.begin(), host.log().faults.end());
  record.blocksLeft = host.memory().LiveCount();
  record.transcript = transcript.str();
  return record;
}

}  // namespace vork_faults
