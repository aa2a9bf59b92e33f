#include "line_roles.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace tui {
namespace {

// Lines longer than this are shown uncoloured, so a key's cost does not grow
// with a line's length; the classifier gets their start and their last byte,
// which is all it reads of a line too long to re-indent.
constexpr sim::ByteCount kColouredLineLimit = 4096;

// The line's start, its last byte and its line end, for a line too long to colour.
std::string CutLine(const sim::TextBuffer &text, sim::LineNumber line) {
  const TextPos start = text.LineStart(line);
  const TextPos contentEnd = text.LineContentEnd(line);
  const TextPos end = text.LineStart(line + 1);
  return text.Copy(start, kColouredLineLimit - 1) + text.Copy(contentEnd - 1, end - (contentEnd - 1));
}

// The line's bytes without its line end (a CR before the LF is the line end's).
std::string_view ContentOf(std::string_view line) {
  if (!line.ends_with('\n')) return line;
  line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The lines of a text in order from one of them, each through its line end,
// read a block at a time: a run over many lines then costs no search of the
// text per line. Blocks grow as the run goes on, so a few lines cost little.
class LineReader {
 public:
  LineReader(const sim::TextBuffer &text, sim::LineNumber line) : text_(text), line_(line) { MoveTo(text.LineStart(line)); }
  sim::LineNumber line() const { return line_; }

  // The next line for the classifier; a line too long to colour is cut (as
  // CutLine) and said to be.
  std::string_view Next(bool *cut) {
    for (;;) {
      const size_t lineFeed = block_.find('\n', at_);
      const bool last = lineFeed == std::string::npos && blockStart_ + block_.size() >= text_.Length();
      if (lineFeed != std::string::npos || last) {
        const size_t end = last ? block_.size() : lineFeed + 1;
        const std::string_view line = std::string_view(block_).substr(at_, end - at_);
        *cut = ContentOf(line).size() > kColouredLineLimit;
        if (*cut) cutLine_ = CutLine(text_, line_);
        at_ = end;
        ++line_;
        return *cut ? std::string_view(cutLine_) : line;
      }
      // No line end in the bytes left, of which only the last may be the CR of one.
      if (block_.size() - at_ > kColouredLineLimit + 1) {
        // Too long to colour: cut, then on after its line end.
        *cut = true;
        cutLine_ = CutLine(text_, line_);
        MoveTo(text_.LineStart(++line_));
        return cutLine_;
      }
      blockBytes_ = std::min(blockBytes_ * 2, kLargestBlock);
      MoveTo(blockStart_ + static_cast<TextPos>(at_));
    }
  }

 private:
  static constexpr size_t kFirstBlock = 1024;
  static constexpr size_t kLargestBlock = 256 * 1024;

  void MoveTo(TextPos pos) {
    blockStart_ = pos;
    at_ = 0;
    block_.resize(blockBytes_);
    block_.resize(text_.CopyTo(pos, static_cast<sim::ByteCount>(blockBytes_), block_.data()));
  }

  const sim::TextBuffer &text_;
  sim::LineNumber line_;
  size_t blockBytes_ = kFirstBlock;
  TextPos blockStart_ = 0;
  std::string block_;
  size_t at_ = 0;
  std::string cutLine_;
};

}  // namespace

LineRoles::Text &LineRoles::Entry(const sim::TextBuffer &text, ToolLineClassEntry classify) {
  auto found = std::find_if(texts_.begin(), texts_.end(), [&](const Text &t) { return t.text == &text; });
  if (found == texts_.end()) found = texts_.emplace(texts_.end());
  Text &entry = *found;
  entry.used = true;
  if (entry.text != &text || entry.classify != classify) {
    entry = Text{&text, text.Revision(), classify, {ToolLineContext{}}, 0, {}, true};
    return entry;
  }
  if (const std::optional<TextPos> changed = text.EarliestChangeSince(entry.revision)) {
    // The lines before the one changed are as they were, and so is the
    // context at its start, which only they decide.
    const sim::LineNumber line = text.LineOfPos(*changed);
    entry.contexts.resize(std::min<size_t>(entry.contexts.size(), size_t{line} + 1));
    entry.shown.resize(line < entry.shownFirst ? 0 : std::min<size_t>(entry.shown.size(), line - entry.shownFirst));
    entry.revision = text.Revision();
  }
  return entry;
}

std::span<const LineRoles::Tokens> LineRoles::Of(const sim::TextBuffer &text, sim::LineNumber first, uint32_t count,
                                                 ToolLineClassEntry classify) {
  Text &entry = Entry(text, classify);
  const sim::LineNumber end = std::min<sim::LineNumber>(first + count, text.LineCount());
  std::vector<Tokens> shown;
  shown.reserve(end > first ? end - first : 0);
  std::optional<LineReader> reader;
  for (sim::LineNumber line = first; line < end; ++line) {
    if (line >= entry.shownFirst && line - entry.shownFirst < entry.shown.size()) {
      shown.push_back(std::move(entry.shown[line - entry.shownFirst]));
      continue;
    }
    // From the nearest line above whose context at its start is known; each
    // line's context after it is the next one's at its start.
    const sim::LineNumber from = classify ? std::min<sim::LineNumber>(line, static_cast<sim::LineNumber>(entry.contexts.size() - 1)) : line;
    if (!reader || reader->line() != from) reader.emplace(text, from);
    for (sim::LineNumber next = from;; ++next) {
      bool cut = false;
      const std::string_view bytes = reader->Next(&cut);
      ToolLineClass lineClass{};
      lineClass.role = kLineRolePlain;
      if (classify) {
        ToolLineContext context = entry.contexts[next];
        classify(bytes.data(), static_cast<uint32_t>(bytes.size()), &context, &lineClass);
        if (entry.contexts.size() == size_t{next} + 1) entry.contexts.push_back(context);
      }
      if (next < line) continue;
      const int keywordColumn = lineClass.keyword[0] != '\0' ? lineClass.keywordColumn : -1;
      shown.push_back(cut ? Tokens{} : sim::RoleTokens(ContentOf(bytes), lineClass.role, keywordColumn));
      break;
    }
  }
  entry.shownFirst = first;
  entry.shown = std::move(shown);
  return entry.shown;
}

void LineRoles::DropUnused() {
  std::erase_if(texts_, [](const Text &t) { return !t.used; });
  for (Text &t : texts_) t.used = false;
}

}  // namespace tui
