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
std::string_view MissingLineEnd(const sim::TextBuffer &text) {
  const TextPos length = text.Length();
  if (length == 0 || text.ByteAt(length - 1) == '\n') return {};
  const uint32_t lineFeeds = text.LineFeedCount();
  if (lineFeeds == 0) return "\r\n";
  // The position of the last LF; the byte before it decides the style. For "a\r\nb" the last line
  // starts at 3, so the LF is at 2 and the CR at 1, and CR LF is added.
  const TextPos lastEnd = text.LineStart(lineFeeds) - 1;
  const bool lfOnly = lastEnd == 0 || text.ByteAt(lastEnd - 1) != '\r';
  return lfOnly ? "\n" : "\r\n";
}

// An empty range counts as blank. The text is read in blocks, so a long line needs no copy of its
// own.
bool BlankOnly(const sim::TextBuffer &text, TextPos start, TextPos end) {
  char block[256];
  while (start < end) {
    const sim::ByteCount n = text.CopyTo(start, std::min<sim::ByteCount>(sizeof block, end - start), block);
    if (std::string_view(block, n).find_first_not_of(" \t") != std::string_view::npos) return false;
    start += n;
  }
  return true;
}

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
  // Sorted by first line, neighbours are enough to find an overlap. Both ends are inclusive: 1:3
  // and 3:5 overlap, 1:3 and 4:5 do not.
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].first <= sorted[i - 1].last)
      return "the line ranges " + shown(sorted[i - 1]) + " and " + shown(sorted[i]) + " overlap";
  }
  return {};
}

bool ReindentDriver::Start(const ReindentOptions &options, std::string &error) {
  if (!StartLibrary(*host_, options.deliverable, error)) return false;
  // The callback holds this, so the driver must stay at its address while the host can ask for a
  // key.
  host_->SetKeySource([this](bool) -> std::optional<KeyCode> {
    // Asked between chunks: a moment to tell how far the run has got.
    if (const sim::EditorWindow *w = host_->FrontWindow(); progress_ && w && w->Length() > 0)
      progress_(static_cast<double>(w->cursor()) / static_cast<double>(w->Length()));
    return std::nullopt;
  });
  return Configure(options, error);
}

bool ReindentDriver::Configure(const ReindentOptions &options, std::string &error) {
  // Kept because AddedComesOff needs dropBlank at each run.
  options_ = options;
  const std::pair<int32_t, sim::FoxValue> settings[] = {
      {kCallIndentChar, sim::FoxValue::Int(options.fill.value_or(kDefaultIndentChar))},
      {kCallIndentStep, sim::FoxValue::Int(options.step.value_or(kDefaultIndentStep))},
      {kCallProcBodies, sim::FoxValue::Bool(options.procBodies)},
      {kCallCaseLines, sim::FoxValue::Bool(options.caseLines)},
      {kCallDropBlankLines, sim::FoxValue::Bool(options.dropBlank)},
      {kCallFuncBodies, sim::FoxValue::Bool(options.funcBodies)},
  };
  // A refusal leaves the settings before it already sent, so after false a run needs a Configure
  // that succeeds.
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

bool ReindentDriver::ReindentWindow(const std::string &windowName, sim::TextBuffer text,
                                    const std::function<void(sim::TextBuffer &, std::string_view)> &take) {
  // Both views are worked out before the text moves into the window. They point to string
  // literals, not into the text, so they survive the move.
  const std::string_view added = MissingLineEnd(text);
  const std::string_view takenOff = AddedComesOff(text, added) ? added : std::string_view();
  const WindowHandle w = host_->OpenWindow(windowName, std::move(text));
  bool edited = false;
  try {
    // A batch run is never undone: an undo log would hold every chunk twice.
    sim::TextBuffer &buffer = host_->Window(w)->mutableText();
    buffer.SetUndoRecording(false);
    buffer.Insert(buffer.Length(), added);
    // Noted after the insertion, so the added line end does not count as an edit.
    const uint64_t opened = buffer.Revision();
    host_->PressKey(kReindentKey);
    // The window is found again: the key may have changed the window list.
    sim::TextBuffer &result = host_->Window(w)->mutableText();
    // Must be read before take, which empties the text out of the buffer.
    edited = result.Revision() != opened;
    take(result, takenOff);
  } catch (...) {
    // A buffer made over the caller's text goes before that text does.
    if (sim::EditorWindow *window = host_->Window(w)) window->mutableText() = sim::TextBuffer();
    throw;
  }
  host_->CloseWindow(w);
  return edited;
}

// Tells whether the added line end will still be there to remove. With dropBlank, "x\n  " gets an
// LF, but the blank last line goes and takes that LF along; cutting one more would remove the line
// end of x.
bool ReindentDriver::AddedComesOff(const sim::TextBuffer &text, std::string_view added) const {
  if (added.empty()) return false;
  const TextPos lastLine = text.LineStart(text.LineFeedCount());
  TextPos end = text.Length();
  // A CR the text ends with is part of the added line end for the engine.
  if (added == "\n" && end > lastLine && text.ByteAt(end - 1) == '\r') --end;
  // A blank last line that was dropped took the added line end with it.
  return !(options_.dropBlank && BlankOnly(text, lastLine, end));
}

std::string ReindentDriver::ReindentText(const std::string &windowName, std::string_view text) {
  std::string result;
  ReindentWindow(windowName, sim::TextBuffer(text), [&result](sim::TextBuffer &buffer, std::string_view takenOff) {
    result = buffer.TakeText();
    if (!takenOff.empty() && result.ends_with(takenOff)) result.resize(result.size() - takenOff.size());
  });
  return result;
}

bool ReindentDriver::ReindentInPlace(const std::string &windowName, std::string &text) {
  const size_t before = text.size();
  size_t same = 0;
  ReindentWindow(windowName, sim::TextBuffer(text), [&](sim::TextBuffer &buffer, std::string_view takenOff) {
    same = buffer.TakeTextOver(text);
    if (!takenOff.empty() && text.ends_with(takenOff)) text.resize(text.size() - takenOff.size());
  });
  // Sizes are compared after the added end is off: 100 bytes that grew to 102 with CR LF are back
  // at 100, so same < 100 alone decides.
  return text.size() != before || same < before;
}

// True means the buffer was edited, not that the bytes differ, as the original is overwritten.
// text is the buffer's own memory during the run, so nothing else may touch it.
bool ReindentDriver::ReindentOver(const std::string &windowName, std::string &text) {
  return ReindentWindow(windowName, sim::TextBuffer::Over(text), [&text](sim::TextBuffer &buffer, std::string_view takenOff) {
    buffer.TakeTextBack(text);
    if (!takenOff.empty() && text.ends_with(takenOff)) text.resize(text.size() - takenOff.size());
  });
}

std::optional<std::string> ReindentDriver::ReindentLines(const std::string &windowName, std::string_view text,
                                                         std::span<const LineRange> ranges, std::string &error) {
  const std::vector<std::string_view> lines = SplitLines(text);
  // Ranges are checked before the run, so a bad one costs no re-indentation; a good set clears
  // error.
  error = LineRangeProblem(ranges, lines.size());
  if (!error.empty()) return std::nullopt;
  // The whole text is run, not just the ranges, because a line's indentation depends on the lines
  // before it. The alignment views this string, so it must live until the result is built.
  const std::string whole = ReindentText(windowName, text);
  const std::optional<LineAlignment> alignment = AlignLines(text, whole);
  if (!alignment) {
    error = "the library changed more than leading blanks";
    return std::nullopt;
  }
  std::vector<bool> chosen(lines.size(), false);
  // Turns 1-based inclusive ranges into 0-based half-open ones: 2:4 marks indexes 1 to 3. The
  // earlier check keeps first above 0 and last within the lines.
  for (const LineRange &r : ranges) std::fill(chosen.begin() + r.first - 1, chosen.begin() + r.last, true);
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!chosen[i]) {
      // Lines outside the ranges keep their original bytes, even blank ones the run dropped; a
      // chosen line that was dropped adds nothing.
      result += lines[i];
    } else if (const std::optional<size_t> j = alignment->resultOf[i]) {
      result += alignment->result[*j];
    }
  }
  return result;
}

}  // namespace drive
