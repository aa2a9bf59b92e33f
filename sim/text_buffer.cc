#include "text_buffer.h"

#include <algorithm>

namespace sim {

// Interim flat form; the chunk tree replaces it.
struct TextBuffer::Node {
  std::string bytes;
};

TextBuffer::TextBuffer() : root_(std::make_unique<Node>()), seed_(0) {}
TextBuffer::TextBuffer(std::string_view text) : TextBuffer() { root_->bytes.assign(text); }
TextBuffer::~TextBuffer() = default;
TextBuffer::TextBuffer(TextBuffer &&) noexcept = default;
TextBuffer &TextBuffer::operator=(TextBuffer &&) noexcept = default;

ByteCount TextBuffer::Length() const { return static_cast<ByteCount>(root_->bytes.size()); }
uint32_t TextBuffer::LineFeedCount() const {
  return static_cast<uint32_t>(std::count(root_->bytes.begin(), root_->bytes.end(), '\n'));
}
char TextBuffer::ByteAt(TextPos pos) const { return pos < Length() ? root_->bytes[pos] : 0; }
std::string TextBuffer::Copy(TextPos pos, ByteCount count) const {
  if (pos >= Length()) return {};
  return root_->bytes.substr(pos, count);
}
ByteCount TextBuffer::CopyTo(TextPos pos, ByteCount count, char *out) const {
  const std::string s = Copy(pos, count);
  std::copy(s.begin(), s.end(), out);
  return static_cast<ByteCount>(s.size());
}
std::string TextBuffer::Text() const { return root_->bytes; }
LineNumber TextBuffer::LineOfPos(TextPos pos) const {
  pos = std::min(pos, Length());
  return static_cast<LineNumber>(std::count(root_->bytes.begin(), root_->bytes.begin() + pos, '\n'));
}
TextPos TextBuffer::LineStart(LineNumber line) const {
  TextPos p = 0;
  for (LineNumber i = 0; i < line; ++i) {
    const size_t lf = root_->bytes.find('\n', p);
    if (lf == std::string::npos) return Length();
    p = static_cast<TextPos>(lf + 1);
  }
  return p;
}
TextPos TextBuffer::LineContentEnd(LineNumber line) const {
  const TextPos next = LineStart(line + 1);
  TextPos end = next;
  if (end > LineStart(line) && ByteAt(end - 1) == '\n') {
    --end;
    if (end > LineStart(line) && ByteAt(end - 1) == '\r') --end;
  }
  return end;
}
std::string TextBuffer::LineText(LineNumber line) const {
  const TextPos start = LineStart(line);
  return Copy(start, LineContentEnd(line) - start);
}
void TextBuffer::RawInsert(TextPos pos, std::string_view bytes) {
  root_->bytes.insert(std::min(pos, Length()), bytes);
}
void TextBuffer::RawErase(TextPos pos, ByteCount count) { root_->bytes.erase(pos, count); }
void TextBuffer::Insert(TextPos pos, std::string_view bytes) {
  pos = std::min(pos, Length());
  if (bytes.empty()) return;
  Record(true, pos, bytes);
  RawInsert(pos, bytes);
}
ByteCount TextBuffer::Erase(TextPos pos, ByteCount count) {
  if (pos >= Length()) return 0;
  count = std::min(count, Length() - pos);
  if (count == 0) return 0;
  Record(false, pos, Copy(pos, count));
  RawErase(pos, count);
  return count;
}
void TextBuffer::Assign(std::string_view text) {
  BeginUndoGroup();
  Erase(0, Length());
  Insert(0, text);
  EndUndoGroup();
}
void TextBuffer::BeginUndoGroup() {
  EndUndoGroup();
  groupOpen_ = true;
  if (recording_) undo_.push_back({});
}
void TextBuffer::EndUndoGroup() {
  if (groupOpen_ && !undo_.empty() && undo_.back().changes.empty()) undo_.pop_back();
  groupOpen_ = false;
}
void TextBuffer::Record(bool inserted, TextPos pos, std::string_view bytes) {
  if (!recording_) return;
  redo_.clear();
  if (!groupOpen_ || undo_.empty()) undo_.push_back({});
  undo_.back().changes.push_back({inserted, pos, std::string(bytes)});
}
std::optional<TextPos> TextBuffer::Apply(TextBuffer &b, const Step &step, bool forward) {
  std::optional<TextPos> at;
  auto one = [&](const Change &c, bool insert) {
    if (insert) {
      b.RawInsert(c.pos, c.bytes);
      at = c.pos + static_cast<TextPos>(c.bytes.size());
    } else {
      b.RawErase(c.pos, static_cast<ByteCount>(c.bytes.size()));
      at = c.pos;
    }
  };
  if (forward) {
    for (const Change &c : step.changes) one(c, c.inserted);
  } else {
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) one(*it, !it->inserted);
  }
  return at;
}
std::optional<TextPos> TextBuffer::Undo() {
  EndUndoGroup();
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  const auto at = Apply(*this, step, false);
  redo_.push_back(std::move(step));
  return at;
}
std::optional<TextPos> TextBuffer::Redo() {
  EndUndoGroup();
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  const auto at = Apply(*this, step, true);
  undo_.push_back(std::move(step));
  return at;
}
void TextBuffer::ClearUndo() {
  undo_.clear();
  redo_.clear();
  groupOpen_ = false;
}

}  // namespace sim
