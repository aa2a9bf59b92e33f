// TextBuffer: the bytes of one window's text, with an undo log.
//
// Bytes are kept as they are; a line ends at each LF (a CR LF pair is one line
// end, a lone CR is an ordinary byte). The text is a balanced tree of chunks, each
// node counting the bytes and line feeds below it, so Insert, Erase, Copy,
// LineOfPos and LineStart all cost O(log n) in the text size (plus the bytes
// moved). Positions past the end are clamped to the end. The path to the chunk
// last reached is kept, and the next search climbs from there: a run of calls
// going through the text in order (a batch re-indentation, a screen drawn)
// costs a few steps each rather than a walk from the root. So even the const
// queries change the buffer's inner state: no two threads may use one buffer.
//
// The undo log records every change. Changes between BeginUndoGroup and
// EndUndoGroup form one step; a change outside a group is a step of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_units.h"

namespace sim {

class TextBuffer {
 public:
  TextBuffer();
  explicit TextBuffer(std::string_view text);
  // A buffer whose chunks are made in text's own memory, where its bytes lie,
  // so a large text is held once: edits are made there as far as they fit.
  // text belongs to the buffer until TakeTextBack gives the buffer's text back
  // into it (or the buffer is emptied or destroyed first, which leaves text's
  // bytes undefined): nothing else may read, change or free it meanwhile.
  // Its capacity should be RoomOver(text.size()), else it is grown (a copy).
  static TextBuffer Over(std::string &text);
  static size_t RoomOver(size_t length);
  ~TextBuffer();
  TextBuffer(TextBuffer &&) noexcept;
  TextBuffer &operator=(TextBuffer &&) noexcept;
  TextBuffer(const TextBuffer &) = delete;
  TextBuffer &operator=(const TextBuffer &) = delete;

  ByteCount Length() const;
  uint32_t LineFeedCount() const;
  // Lines counted as a person would: line feeds + 1 ("" and "a" have one line,
  // "a\r\n" and "a\r\nb" two).
  uint32_t LineCount() const { return LineFeedCount() + 1; }

  // The byte at pos; 0 at or past the end.
  char ByteAt(TextPos pos) const;
  // count bytes from pos, as far as the text goes.
  std::string Copy(TextPos pos, ByteCount count) const;
  // Copies as far as the text goes into out; gives the number copied.
  ByteCount CopyTo(TextPos pos, ByteCount count, char *out) const;
  std::string Text() const;
  // The whole text, taken out: the buffer is left empty, its undo log cleared.
  // The chunks are freed as their bytes are taken, so the text is not held
  // twice over (a batch tool's last step on a large text).
  std::string TakeText();
  // The same, into text over what it holds: its memory is used again when the
  // text fits, so a batch tool holds the file it read and the result in one
  // buffer. Gives how many leading bytes are the same as before (at most the
  // shorter length). Not for a buffer made Over(text): see TakeTextBack.
  size_t TakeTextOver(std::string &text);
  // For a buffer made Over(text): the whole text put back into text, moved
  // within its memory (a copy only when it no longer fits); the buffer is left
  // empty. The bytes as they were are gone: nothing is compared.
  void TakeTextBack(std::string &text);

  // The line holding pos: the number of line feeds before it (pos clamped).
  LineNumber LineOfPos(TextPos pos) const;
  // The position after the line-th line feed; 0 for line 0; the text length for
  // a line past the last.
  TextPos LineStart(LineNumber line) const;
  // Where the line's own bytes end: before its CR LF (or lone LF); the text
  // length for the last line or a line past it.
  TextPos LineContentEnd(LineNumber line) const;
  // The bytes of a line without its line end.
  std::string LineText(LineNumber line) const;

  // Inserts at pos (clamped).
  void Insert(TextPos pos, std::string_view bytes);
  // Erases count bytes from pos, as far as the text goes; gives the number erased.
  ByteCount Erase(TextPos pos, ByteCount count);
  // Replaces the whole text; the undo log records it as one change.
  void Assign(std::string_view text);

  // Undo. Groups do not nest: a Begin while a group is open starts a new one.
  void BeginUndoGroup();
  void EndUndoGroup();
  bool UndoGroupOpen() const { return groupOpen_; }
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Reverts the last step; gives the position where a cursor should stand
  // (after the restored text, or where text was removed), none when there was
  // nothing to undo.
  std::optional<TextPos> Undo();
  std::optional<TextPos> Redo();
  // With recording off (bulk loads, batch tools) no change is logged.
  void SetUndoRecording(bool on) { recording_ = on; }
  void ClearUndo();
  // Number of steps that Undo can revert.
  size_t UndoStepCount() const { return undo_.size(); }
  // Makes the last step part of the one before (a run of typed characters is
  // undone at once); false when there are not two steps.
  bool JoinLastTwoSteps();
  // Names the text as the undo log has it: the same after an undo or redo
  // that comes back to it, another after any other change.
  uint64_t UndoState() const;

  // Names the text's state: another after every change, and no two buffers of
  // the process ever give the same, so a revision kept by a reader stands for
  // one buffer's text at one moment.
  uint64_t Revision() const { return changes_.revision; }
  // The earliest position changed since this buffer stood at revision (every
  // byte before it is as it was then); none when nothing changed, 0 when the
  // revision is not one of this buffer's recent ones.
  std::optional<TextPos> EarliestChangeSince(uint64_t revision) const;

 public:
  struct Node;  // a chunk of the tree; defined with the tree's code

 private:
  struct Change {
    bool inserted;  // true: bytes were inserted at pos; false: bytes were erased at pos
    TextPos pos;
    std::string bytes;
  };
  struct Step {
    std::vector<Change> changes;
    uint64_t id = 0;
  };
  Step NewStep() { return Step{{}, ++lastStepId_}; }

  // A step of the path from the root: a node and where its subtree starts.
  struct PathStep {
    Node *node;
    TextPos start;
    LineNumber line;  // line feeds before start
  };
  // A node reached and where its chunk starts.
  struct Place {
    Node *node;
    TextPos chunkStart;
    LineNumber chunkLine;
  };
  // The node whose chunk holds the index-th byte, or line feed (from 0): the
  // search from the path kept.
  template <bool kLineFeeds>
  Place ReachIndex(uint32_t index) const;
  // The node whose chunk holds the byte at pos (< Length()).
  Place Reach(TextPos pos) const;
  // The node whose chunk holds the lineFeed-th line feed (from 1, at most LineFeedCount()).
  Place ReachLineFeed(uint32_t lineFeed) const;
  // Tells every node on the path that the chunk at its end grew (or shrank,
  // the counts taken modulo 2^32).
  void GrowPath(uint32_t bytes, uint32_t lineFeeds);
  // Before the tree changes shape.
  void ForgetPath();
  // Frees the tree as it hands over its chunks in order.
  template <typename Take>
  void TakeChunks(Take take);
  uint32_t InsertPieceInPlace(TextPos pos, std::string_view bytes);
  // Moves the bytes of the chunk at from pos on to the start of the next
  // chunk, when they fit there.
  bool MoveTailToNext(const Place &at, TextPos pos);
  // The bytes as a chunk of their own after the chunk that holds the byte
  // before pos (with that chunk's bytes from pos on), when they fit one;
  // false, changing nothing, when not.
  bool InsertChunkAfter(TextPos pos, std::string_view bytes);
  uint32_t ErasePieceInPlace(TextPos pos, ByteCount count);
  // Takes the node the path ends at out of the tree, its children merged in
  // its place; the path then ends at its parent.
  void RemoveReachedNode();
  // Two small chunks meeting at pos become one.
  void JoinSmallChunksAt(TextPos pos);

  void Record(bool inserted, TextPos pos, std::string_view bytes);
  static void AddChange(Step &step, Change change);
  void RawInsert(TextPos pos, std::string_view bytes);
  void RawErase(TextPos pos, ByteCount count);
  static std::optional<TextPos> Apply(TextBuffer &buffer, const Step &step, bool forward);
  // Takes the last step of from, applies it (forward: as recorded), puts it on to.
  std::optional<TextPos> Replay(std::vector<Step> &from, std::vector<Step> &to, bool forward);

  std::unique_ptr<Node> root_;
  // Over's text: where its memory starts, while chunks may lie in it.
  const char *over_ = nullptr;
  // Root first; empty after any change of the tree's shape.
  mutable std::vector<PathStep> path_;
  // The last LineOfPos answer, until the text changes: a window asks for the
  // line of one place twice running (is it in view? then scroll to it).
  struct LineAnswer {
    TextPos pos;
    LineNumber line;
  };
  mutable std::optional<LineAnswer> lastLineOf_;
  uint64_t seed_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  bool groupOpen_ = false;
  bool recording_ = true;
  uint64_t lastStepId_ = 0;
  // The revision and the last changes: the revision each started from and
  // where it was, oldest overwritten first (a reader looks again after every
  // key, so a few suffice). A buffer moved from starts afresh, so it never
  // passes for the text it gave away.
  struct ChangeLog {
    struct Mark {
      uint64_t from;
      TextPos pos;
    };
    static constexpr size_t kMarks = 16;
    Mark marks[kMarks] = {};
    size_t made = 0;  // the last kMarks are kept
    uint64_t revision;
    ChangeLog();
    ChangeLog(ChangeLog &&other) noexcept;
    ChangeLog &operator=(ChangeLog &&other) noexcept;
    void Note(TextPos pos);
  };
  ChangeLog changes_;
};

}  // namespace sim
