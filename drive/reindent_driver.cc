#include "drive/reindent_driver.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "sim/host.h"
#include "kit/tool_options.h"
#include "drive/line_alignment.h"

namespace drive {

namespace {

constexpr KeyCode kReindentKey = 0x2009;  // Ctrl+I, the library's default binding
constexpr int kDefaultIndentChar = 9;     // the library's defaults, set again for each
constexpr int kDefaultIndentStep = 1;     // configuration that leaves them unset

// VORKCALL command numbers of the settings the options map to.
enum : int32_t {
  kCallIndentChar = 11,
  kCallIndentStep = 12,
  kCallProcBodies = 33,
  kCallCaseLines = 34,
  kCallDropBlankLines = 35,
  kCallFuncBodies = 37,
};

// Ctrl+I leaves alone the line holding the end of the text, so a last line
// without a line end is given one for the run and has it taken off again.
std::string_view MissingLineEnd(std::string_view text) {
  if (text.empty() || text.back() == '\n') return {};
  const size_t lastEnd = text.rfind('\n');
  const bool lfOnly = lastEnd != std::string_view::npos && (lastEnd == 0 || text[lastEnd - 1] != '\r');
  return lfOnly ? "\n" : "\r\n";
}

bool BlankOnly(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

ReindentDriver::ReindentDriver() : host_(std::make_unique<sim::Host>()) {}

ReindentDriver::~ReindentDriver() = default;

std::string LineRangeProblem(std::span<const LineRange> ranges, size_t lineCount) {
  const auto shown = [](const LineRange &r) { return std::to_string(r.first) + ":" + std::to_string(r.last); };
  for (const LineRange &r : ranges) {
    if (r.first == 0 || r.first > r.last) return "the line range " + shown(r) + " is reversed or empty";
    if (r.last > lineCount)
      return "the line range " + shown(r) + " is past the last line (" + std::to_string(lineCount) + ")";
  }
  std::vector<LineRange> sorted(ranges.begin(), ranges.end());
  std::sort(sorted.begin(), sorted.end(), [](const LineRange &a, const LineRange &b) { return a.first < b.first; });
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].first <= sorted[i - 1].last)
      return "the line ranges " + shown(sorted[i - 1]) + " and " + shown(sorted[i]) + " overlap";
  }
  return {};
}

bool ReindentDriver::Start(const ReindentOptions &options, std::string &error) {
  if (!StartLibrary(*host_, options.deliverable, error)) return false;
  host_->SetKeySource([this](bool) -> std::optional<KeyCode> {
    // Asked between chunks: a moment to tell how far the run has got.
    if (const sim::EditorWindow *w = host_->FrontWindow(); progress_ && w && w->Length() > 0)
      progress_(static_cast<double>(w->cursor()) / static_cast<double>(w->Length()));
    return std::nullopt;
  });
  return Configure(options, error);
}

bool ReindentDriver::Configure(const ReindentOptions &options, std::string &error) {
  options_ = options;
  const std::pair<int32_t, sim::FoxValue> settings[] = {
      {kCallIndentChar, sim::FoxValue::Int(options.fill.value_or(kDefaultIndentChar))},
      {kCallIndentStep, sim::FoxValue::Int(options.step.value_or(kDefaultIndentStep))},
      {kCallProcBodies, sim::FoxValue::Bool(options.procBodies)},
      {kCallCaseLines, sim::FoxValue::Bool(options.caseLines)},
      {kCallDropBlankLines, sim::FoxValue::Bool(options.dropBlank)},
      {kCallFuncBodies, sim::FoxValue::Bool(options.funcBodies)},
  };
  for (const auto &[command, value] : settings) {
    const sim::CallResult result = host_->Call("VORKCALL", {sim::FoxValue::Int(command), value});
    if (!result.called) {
      error = "the library refused VORKCALL: " + result.error;
      return false;
    }
  }
  if (!host_->SetToolOption(kToolOptionKeepTextBodies, options.keepTextBodies ? 1 : 0)) {
    error = "the library has no tool option to keep TEXT bodies";
    return false;
  }
  return true;
}

void ReindentDriver::ReindentWindow(const std::string &windowName, std::string_view text, std::string_view added,
                                    const std::function<void(sim::TextBuffer &)> &take) {
  const WindowHandle w = host_->OpenWindow(windowName, text);
  // A batch run is never undone: an undo log would hold every chunk twice.
  sim::TextBuffer &buffer = host_->Window(w)->mutableText();
  buffer.SetUndoRecording(false);
  buffer.Insert(buffer.Length(), added);
  host_->PressKey(kReindentKey);
  // The window is found again: the key may have changed the window list.
  take(host_->Window(w)->mutableText());
  host_->CloseWindow(w);
}

bool ReindentDriver::AddedComesOff(std::string_view text, std::string_view added) const {
  if (added.empty()) return false;
  std::string_view lastLine = text.substr(text.rfind('\n') + 1);
  // A CR the text ends with is part of the added line end for the engine.
  if (added == "\n" && lastLine.ends_with('\r')) lastLine.remove_suffix(1);
  // A blank last line that was dropped took the added line end with it.
  return !(options_.dropBlank && BlankOnly(lastLine));
}

std::string ReindentDriver::ReindentText(const std::string &windowName, std::string_view text) {
  const std::string_view added = MissingLineEnd(text);
  const bool addedComesOff = AddedComesOff(text, added);
  std::string result;
  ReindentWindow(windowName, text, added, [&result](sim::TextBuffer &buffer) { result = buffer.TakeText(); });
  if (addedComesOff && result.ends_with(added)) result.resize(result.size() - added.size());
  return result;
}

bool ReindentDriver::ReindentInPlace(const std::string &windowName, std::string &text) {
  const std::string_view added = MissingLineEnd(text);
  const bool addedComesOff = AddedComesOff(text, added);
  const size_t before = text.size();
  size_t same = 0;
  ReindentWindow(windowName, text, added, [&](sim::TextBuffer &buffer) { same = buffer.TakeTextOver(text); });
  if (addedComesOff && text.ends_with(added)) text.resize(text.size() - added.size());
  return text.size() != before || same < before;
}

std::optional<std::string> ReindentDriver::ReindentLines(const std::string &windowName, std::string_view text,
                                                         std::span<const LineRange> ranges, std::string &error) {
  const std::vector<std::string_view> lines = SplitLines(text);
  error = LineRangeProblem(ranges, lines.size());
  if (!error.empty()) return std::nullopt;
  const std::string whole = ReindentText(windowName, text);
  const std::optional<LineAlignment> alignment = AlignLines(text, whole);
  if (!alignment) {
    error = "the library changed more than leading blanks";
    return std::nullopt;
  }
  std::vector<bool> chosen(lines.size(), false);
  for (const LineRange &r : ranges) std::fill(chosen.begin() + r.first - 1, chosen.begin() + r.last, true);
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!chosen[i]) {
      result += lines[i];
    } else if (const std::optional<size_t> j = alignment->resultOf[i]) {
      result += alignment->result[*j];
    }
  }
  return result;
}

}  // namespace drive
