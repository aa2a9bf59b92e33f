#include "line_edits.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace lsp {
namespace {

// About what an edit's range and field names take in a reply. Unchanged
// lines between two changed ones go into one edit with them only while they
// are fewer bytes than that, so joining never carries more than a separate
// edit would cost...
constexpr size_t kEditEnvelopeBytes = 64;
// ...unless the reply would hold more edits than a client applies in about a
// second: Emacs with eglot 1.9 finds each edit's place by counting lines from
// the text's start (3 ms an edit in 47,000 lines: 876 edits took 3 s, 200 took
// 0.6 s). So the edits times the document's lines stay below this, the
// shortest stretches of unchanged lines sent along until they do.
constexpr uint64_t kMaxEditsTimesLines = 10'000'000;
// The most lines one edit spans: a client may diff an edit's old and new text
// (Emacs does), at a cost that grows with both.
constexpr uint32_t kMaxLinesPerEdit = 1000;
// The byte a character the code page lacks is held as: a line holding it is
// never sent back, only its leading blanks.
constexpr char kUnmappedByte = '?';

struct Line {
  std::string_view lead;  // leading blanks
  std::string_view rest;  // the rest, line end included
};

size_t LeadLength(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && (text[n] == ' ' || text[n] == '\t')) ++n;
  return n;
}

// The line at the start of text, which moves past it; a last line without a
// line end is a line too.
Line TakeLine(std::string_view &text) {
  const void *lineFeed = std::memchr(text.data(), '\n', text.size());
  const size_t length = lineFeed ? static_cast<size_t>(static_cast<const char *>(lineFeed) - text.data()) + 1 : text.size();
  const size_t lead = LeadLength(text.substr(0, length));
  const Line line{text.substr(0, lead), text.substr(lead, length - lead)};
  text.remove_prefix(length);
  return line;
}

bool BlankLine(const Line &line) { return line.rest.find_first_not_of("\r\n") == std::string_view::npos; }

uint32_t Units(std::string_view bytes) { return static_cast<uint32_t>(bytes.size()); }

// A line whose rest may be sent back in an edit.
bool Resendable(const Line &line, bool heldUnmapped) {
  return !heldUnmapped || line.rest.find(kUnmappedByte) == std::string_view::npos;
}

// The edits, made as the lines of before go by. A run's text holds each
// changed line's new lead and, up to the next changed line of the run, the
// bytes of before as they are; it ends after its last line's lead (or with
// that line, when the line was dropped).
class EditRuns {
 public:
  // Unchanged lines fewer bytes than joinBelow join the changed lines around them.
  EditRuns(EditGrouping grouping, bool heldUnmapped, size_t joinBelow)
      : merged_(grouping == EditGrouping::Neighbours), heldUnmapped_(heldUnmapped), joinBelow_(joinBelow) {}

  void Kept(const Line &text) {
    if (!open_) return;
    gapBytes_ += text.lead.size() + text.rest.size();
    blocked_ = blocked_ || !Resendable(text, heldUnmapped_);
  }

  // A changed line: newLead its leads now, or none when it was dropped.
  void Changed(uint32_t line, const Line &text, std::optional<std::string_view> newLead) {
    const bool joinable = open_ && merged_ && !blocked_ && line - first_ < kMaxLinesPerEdit;
    if (joinable && gapBytes_ < joinBelow_) {
      bytes_.append(sentFrom_, text.lead.data());
    } else {
      if (joinable) gapsApart_.push_back(gapBytes_);
      Close();
      open_ = true;
      first_ = line;
    }
    last_ = line;
    lastDropped_ = !newLead;
    lastLeadUnits_ = Units(text.lead);
    if (newLead) {
      bytes_.append(*newLead);
      sentFrom_ = text.rest.data();
      blocked_ = !Resendable(text, heldUnmapped_);
    } else {
      sentFrom_ = text.rest.data() + text.rest.size();
      blocked_ = false;
    }
    gapBytes_ = 0;
  }

  std::vector<LineEdit> Finish() {
    Close();
    return std::move(edits_);
  }
  size_t edits() const { return edits_.size() + (open_ ? 1 : 0); }

  // The sizes of the unchanged stretches that kept runs apart.
  std::vector<size_t> &gapsApart() { return gapsApart_; }

 private:
  void Close() {
    if (!open_) return;
    const Position end = lastDropped_ ? Position{last_ + 1, 0} : Position{last_, lastLeadUnits_};
    edits_.push_back({{{first_, 0}, end}, std::move(bytes_)});
    bytes_.clear();
    open_ = false;
  }

  const bool merged_;
  const bool heldUnmapped_;
  const size_t joinBelow_;
  std::vector<size_t> gapsApart_;
  std::vector<LineEdit> edits_;
  bool open_ = false;
  uint32_t first_ = 0;
  uint32_t last_ = 0;
  bool lastDropped_ = false;
  uint32_t lastLeadUnits_ = 0;
  std::string bytes_;
  const char *sentFrom_ = nullptr;  // where the bytes of before not yet in the run begin
  size_t gapBytes_ = 0;             // of the unchanged lines since the run's last line
  bool blocked_ = false;            // the bytes since the run's last lead may not be sent back
};

// One edit of the whole text, for an after that is no re-indentation of before.
std::vector<LineEdit> WholeText(std::string_view before, std::string_view after) {
  Position end{static_cast<uint32_t>(std::count(before.begin(), before.end(), '\n')), 0};
  if (!before.empty() && before.back() != '\n') {
    const size_t lastLine = before.rfind('\n') + 1;
    end.character = Units(before.substr(lastLine));
  }
  return {{{{0, 0}, end}, std::string(after)}};
}

// The edits through runs, and the lines of before; none when after is no
// re-indentation of before.
std::optional<uint32_t> MakeRuns(std::string_view before, std::string_view after, EditRuns &runs) {
  std::string_view earlier = before;
  std::string_view later = after;  // after's lines not yet matched
  uint32_t i = 0;
  for (; !earlier.empty(); ++i) {
    const Line old = TakeLine(earlier);
    // after's line is old's with other leading blanks, or old was dropped.
    const size_t lead = LeadLength(later);
    if (!later.empty() && later.substr(lead).starts_with(old.rest)) {
      const std::string_view newLead = later.substr(0, lead);
      if (old.lead == newLead) runs.Kept(old);
      else runs.Changed(i, old, newLead);
      later.remove_prefix(lead + old.rest.size());
      continue;
    }
    if (!BlankLine(old)) return std::nullopt;
    runs.Changed(i, old, std::nullopt);
  }
  if (!later.empty()) return std::nullopt;
  return i;
}

}  // namespace

std::vector<LineEdit> LineEdits(std::string_view before, std::string_view after, EditGrouping grouping,
                                bool heldUnmapped) {
  EditRuns runs(grouping, heldUnmapped, kEditEnvelopeBytes);
  const std::optional<uint32_t> lines = MakeRuns(before, after, runs);
  if (!lines) return WholeText(before, after);
  const auto maxEdits = static_cast<size_t>(std::max<uint64_t>(1, kMaxEditsTimesLines / std::max<uint32_t>(1, *lines)));
  if (runs.edits() <= maxEdits) return runs.Finish();
  // The gaps joined anew are the shortest ones, enough of them to leave about maxEdits.
  std::vector<size_t> &gaps = runs.gapsApart();
  const size_t toJoin = std::min(runs.edits() - maxEdits, gaps.size());
  if (toJoin == 0) return runs.Finish();
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<ptrdiff_t>(toJoin - 1), gaps.end());
  EditRuns fewer(grouping, heldUnmapped, gaps[toJoin - 1] + 1);
  MakeRuns(before, after, fewer);
  return fewer.Finish();
}

}  // namespace lsp
