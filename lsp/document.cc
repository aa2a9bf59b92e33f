/*
 * Holds one window on the host for the life of the object and reaches the text through that
 * window's handle. Edits arrive as positions, are turned into byte offsets, and drop the cached
 * definitions and outline. The list of definition lines partly outlives an edit in place: the
 * entries before the change stay.
 */
#include "document.h"

#include <algorithm>
#include <utility>

#include "drive/reindent_restart.h"

namespace lsp {

Document::Document(sim::Host &host, std::string uri, const std::string &windowName, std::string_view bytes,
                   int version, const CodePage &codePage)
    : host_(host), uri_(std::move(uri)), name_(windowName), version_(version), codePage_(&codePage) {
  window_ = host_.OpenWindow(windowName, bytes);
  // The editor keeps the undo history; the server's copy needs none.
  Window().mutableText().SetUndoRecording(false);
  Window().mutableText().ClearUndo();
}

Document::~Document() { host_.CloseWindow(window_); }

sim::EditorWindow &Document::Window() const { return *host_.Window(window_); }

const sim::TextBuffer &Document::text() const { return Window().text(); }

std::optional<TextPos> Document::Offset(Position position) const {
  const sim::TextBuffer &t = text();
  const uint32_t lines = t.LineCount();
  if (position.line >= lines) {
    // Lets a range take in the last line's end: with 3 lines, {3, 0} is the text's length, while
    // {3, 1} and {4, 0} give none.
    if (position.line == lines && position.character == 0) return t.Length();
    return std::nullopt;
  }
  const TextPos start = t.LineStart(position.line);
  const TextPos end = t.LineContentEnd(position.line);
  return start + std::min<TextPos>(position.character, end - start);
}

Position Document::PositionOf(TextPos offset) const {
  const sim::TextBuffer &t = text();
  offset = std::min(offset, t.Length());
  const sim::LineNumber line = t.LineOfPos(offset);
  return {line, offset - t.LineStart(line)};
}

bool Document::Replace(Range range, std::string_view bytes) {
  std::optional<TextPos> from = Offset(range.start);
  std::optional<TextPos> to = Offset(range.end);
  if (!from || !to) return false;
  if (*to < *from) std::swap(from, to);
  sim::EditorWindow &w = Window();
  definitions_.reset();
  outline_.reset();
  const uint32_t firstChanged = std::min(range.start.line, range.end.line);
  definitionLines_.erase(std::lower_bound(definitionLines_.begin(), definitionLines_.end(), firstChanged),
                         definitionLines_.end());
  w.mutableText().Erase(*from, *to - *from);
  w.mutableText().Insert(*from, bytes);
  w.ClampPositions();
  return true;
}

void Document::Assign(std::string_view bytes) {
  sim::EditorWindow &w = Window();
  definitions_.reset();
  outline_.reset();
  definitionLines_.clear();
  w.mutableText().Assign(bytes);
  w.mutableText().ClearUndo();
  w.ClampPositions();
}

void Document::SetOutline(sim::StructureOutline outline) {
  // Must come before the next line, which moves the outline away.
  definitionLines_ = drive::DefinitionLines(outline);
  outline_ = std::move(outline);
}

const std::vector<Definition> &Document::Definitions() {
  // Scans on the first call and after an edit has reset the cache. The returned reference points
  // into that cache, so it must not be kept across Replace or Assign.
  if (!definitions_) definitions_ = ScanDefinitions(host_, name_, text().Text());
  return *definitions_;
}

std::string Document::LineUtf8(uint32_t line) const { return codePage_->Decode(text().LineText(line)); }

}  // namespace lsp
