// Every scenario script re-run with one fault planted: the k-th memory request
// failing, the k-th file operation failing, or the k-th read or write moving
// fewer bytes, for the k the scenario reaches (sampled evenly when it reaches
// more than VORK_FAULT_RUNS, default 120; 0 runs every k). Each run must end
// without misuse of the host and with every block freed; at the step where the
// fault strikes, each window holds what the step makes of it or what it held
// before, and a file goes only when the step did all it does without the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "unit/faults/scenario_run.h"

namespace vork_faults {
namespace {

constexpr uint32_t kDefaultRunsPerKind = 120;
constexpr int kFailuresShownPerKind = 3;

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(VORK_SOURCE_DIR "/tests/scenarios")) {
    if (entry.path().extension() == ".vork") names.push_back(entry.path().stem());
  }
  std::sort(names.begin(), names.end());
  return names;
}

uint32_t RunsPerKind() {
  const char *runs = std::getenv("VORK_FAULT_RUNS");
  return runs != nullptr ? static_cast<uint32_t>(std::strtoul(runs, nullptr, 10)) : kDefaultRunsPerKind;
}

// 1 ... reached, or an even sample of them that keeps the first and the last.
std::vector<uint32_t> Sample(uint32_t reached) {
  const uint32_t runs = RunsPerKind();
  std::vector<uint32_t> ks;
  if (runs == 0 || reached <= runs) {
    for (uint32_t k = 1; k <= reached; ++k) ks.push_back(k);
    return ks;
  }
  for (uint32_t i = 0; i < runs; ++i) ks.push_back(1 + static_cast<uint32_t>(uint64_t{i} * (reached - 1) / (runs - 1)));
  return ks;
}

// The first step whose count reaches k: where the fault strikes.
template <typename Count>
size_t StepReaching(const RunRecord &reference, uint32_t k, Count count) {
  for (size_t i = 0; i < reference.steps.size(); ++i) {
    if (count(reference.steps[i]) >= k) return i;
  }
  return reference.steps.size();
}

// Whether got is before with a leading part of what meant inserted into it, at
// the same place: a transfer that stopped after its first pieces.
bool PartOfTheInsertion(const std::string &before, const std::string &meant, const std::string &got) {
  if (meant.size() < before.size() || got.size() < before.size() || got.size() > meant.size()) return false;
  size_t at = 0;
  while (at < before.size() && before[at] == meant[at]) ++at;
  const size_t inserted = meant.size() - before.size();
  if (meant.compare(at + inserted, std::string::npos, before, at) != 0) return false;
  const size_t part = got.size() - before.size();
  return got.compare(0, at + part, meant, 0, at + part) == 0 && got.compare(at + part, std::string::npos, before, at) == 0;
}

// Empty when the faulted run is sound; otherwise what is wrong.
std::string Unsound(const RunRecord &reference, const RunRecord &run, size_t strike) {
  if (!run.misuse.empty()) return "host misuse: " + run.misuse.front();
  if (run.blocksLeft != 0) return std::to_string(run.blocksLeft) + " blocks never freed";
  if (strike == 0 || strike >= reference.steps.size() || strike >= run.steps.size()) return {};
  const Snapshot &before = reference.steps[strike - 1];
  const Snapshot &meant = reference.steps[strike];
  const Snapshot &got = run.steps[strike];
  if (run.steps[strike - 1].windows != before.windows) return "the run differs before its fault";
  for (const auto &[w, window] : got.windows) {
    const auto should = meant.windows.find(w);
    const std::string meantText = should != meant.windows.end() ? should->second.text : std::string();
    if (window.text == meantText) continue;
    const auto was = before.windows.find(w);
    if (was != before.windows.end()) {
      // A window of the user's: the step's result, or what it held, or a transfer cut short.
      if (window.text == was->second.text || PartOfTheInsertion(was->second.text, meantText, window.text)) continue;
    } else {
      // A window the step opened shows its file: as it was before the step, or as written now.
      const auto file = before.files.find(window.fileName);
      const auto written = got.files.find(window.fileName);
      if ((file != before.files.end() && file->second == window.text) ||
          (written != got.files.end() && written->second == window.text) || window.text.empty()) {
        continue;
      }
    }
    return "window " + std::to_string(w) + " holds neither the result nor its text: '" + window.text +
           "', meant '" + meantText + "'";
  }
  const bool complete = got.windows == meant.windows;
  for (const auto &[file, bytes] : before.files) {
    if (got.files.count(file) == 0 && !(complete && meant.files.count(file) == 0)) {
      return "file '" + file + "' deleted by a step that did not complete";
    }
  }
  return {};
}

class ScenarioFaults : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    name_ = GetParam() + ".vork";
    script_ = ReadBytes(VORK_SOURCE_DIR "/tests/scenarios/" + name_);
    reference_ = RunScenario(name_, script_, {});
    ASSERT_TRUE(reference_.misuse.empty()) << reference_.misuse.front();
    ASSERT_EQ(reference_.blocksLeft, 0u);
  }

  // Runs the plans for k in ks; strikeOf(k) is the step where the k-th fault strikes.
  template <typename PlanOf, typename StrikeOf>
  void RunAll(const char *kind, const std::vector<uint32_t> &ks, PlanOf planOf, StrikeOf strikeOf) {
    int failures = 0;
    for (const uint32_t k : ks) {
      const RunRecord run = RunScenario(name_, script_, planOf(k));
      const std::string fault = Unsound(reference_, run, strikeOf(k));
      if (fault.empty()) continue;
      ADD_FAILURE() << name_ << ": " << kind << " " << k << ": " << fault << "\n--- transcript\n" << run.transcript;
      if (++failures == kFailuresShownPerKind) return;
    }
  }

  std::string name_, script_;
  RunRecord reference_;
};

TEST_P(ScenarioFaults, EveryMemoryRequestFailing) {
  RunAll("memory request", Sample(reference_.steps.back().requests),
         [](uint32_t k) { return FaultPlan{FaultKind::Memory, k}; },
         [&](uint32_t k) { return StepReaching(reference_, k, [](const Snapshot &s) { return s.requests; }); });
}

TEST_P(ScenarioFaults, EveryFileOperationFailingOrShort) {
  const auto strike = [&](uint32_t k) {
    return StepReaching(reference_, k, [](const Snapshot &s) { return s.fileOperations; });
  };
  const std::vector<uint32_t> ks = Sample(static_cast<uint32_t>(reference_.fileOperations.size()));
  RunAll("file operation failing", ks, [](uint32_t k) { return FaultPlan{FaultKind::FileFails, k}; }, strike);
  std::vector<uint32_t> moves;
  for (const uint32_t k : ks) {
    const sim::FileOperationRecord &op = reference_.fileOperations[k - 1];
    if ((op.operation == kFileOpRead || op.operation == kFileOpWrite) && op.requested > 0) moves.push_back(k);
  }
  RunAll("read or write moving fewer bytes", moves,
         [&](uint32_t k) { return FaultPlan{FaultKind::FileShort, k, reference_.fileOperations[k - 1].requested / 2}; },
         strike);
}

INSTANTIATE_TEST_SUITE_P(All, ScenarioFaults, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
}  // namespace vork_faults
