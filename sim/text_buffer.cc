#include "text_buffer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "block_pool.h"
#include "text_size_limit.h"
#include "os/memory.h"

namespace sim {
namespace {

// A node is one block of the pool: its totals, then its chunk's bytes. Chunks
// hold at most what is left of the block: small enough that scanning one for
// line feeds is cheap, large enough that the tree stays shallow. An odd number
// of cache lines, so the totals, which every search reads, fall in all the
// sets of the processor's caches rather than crowding a few (as they would
// 2,048 bytes apart).
constexpr size_t kCacheLine = 64;
constexpr size_t kNodeSize = 33 * kCacheLine;

// Line feeds are counted for every chunk built or cut and for every line
// lookup; short lines make a search per line slow, so the bytes are compared
// sixteen at a time (eight where SSE2 is missing).
uint32_t CountLineFeeds(const char *bytes, size_t n) {
  uint32_t count = 0;
  size_t i = 0;
#if defined(__SSE2__)
  constexpr size_t kBlock = 16;
  constexpr size_t kMaxRounds = 255;  // per-byte counters stay below 256
  const __m128i lineFeeds = _mm_set1_epi8('\n');
  while (i + kBlock <= n) {
    __m128i counters = _mm_setzero_si128();
    for (size_t round = 0; round < kMaxRounds && i + kBlock <= n; ++round, i += kBlock) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
      counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(block, lineFeeds));  // a match is -1
    }
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    count += static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  }
#else
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kLineFeeds = kOnes * static_cast<unsigned char>('\n');
  for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    const uint64_t x = word ^ kLineFeeds;  // a zero byte where a line feed was
    // The high bit of each byte that is zero, then those bits summed.
    const uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
    count += static_cast<uint32_t>(((zeros >> 7) * kOnes) >> 56);
  }
#endif
  for (; i < n; ++i) count += bytes[i] == '\n';
  return count;
}

uint32_t CountLineFeeds(std::string_view s) { return CountLineFeeds(s.data(), s.size()); }

}  // namespace

// A treap node: one chunk of the text and the totals of its subtree. In-order
// traversal gives the text; priorities keep the tree balanced in expectation.
struct TextBuffer::Node {
  std::unique_ptr<Node> left, right;
  uint32_t bytes = 0;      // of the subtree
  uint32_t lineFeeds = 0;  // of the subtree
  uint32_t priority = 0;
  uint32_t chunkLineFeeds = 0;
  uint32_t size = 0;  // of the chunk
  bool inText = false;  // made by Over in the text's memory, not the pool's
  char chunk[kNodeSize - 2 * sizeof(std::unique_ptr<Node>) - 5 * sizeof(uint32_t) - sizeof(bool)];

  static void *operator new(size_t) { return Pool().Allocate(); }
  // For a construction that throws; deleting a node takes the one after it.
  static void operator delete(void *block) { Pool().Free(block); }
  // A node in a text's memory goes with that memory.
  static void operator delete(Node *node, std::destroying_delete_t) {
    const bool inText = node->inText;
    node->~Node();
    if (!inText) Pool().Free(node);
  }
  // For all texts, for the process's life: a text may outlive any other owner.
  static BlockPool &Pool() {
    static BlockPool &pool = *new BlockPool(kNodeSize);
    return pool;
  }

  std::string_view Chunk() const { return {chunk, size}; }
  void Append(std::string_view bytes) {
    std::memcpy(chunk + size, bytes.data(), bytes.size());
    size += static_cast<uint32_t>(bytes.size());
  }
  void InsertAt(uint32_t offset, std::string_view bytes) {
    std::memmove(chunk + offset + bytes.size(), chunk + offset, size - offset);
    std::memcpy(chunk + offset, bytes.data(), bytes.size());
    size += static_cast<uint32_t>(bytes.size());
  }
  void EraseAt(uint32_t offset, uint32_t count) {
    std::memmove(chunk + offset, chunk + offset + count, size - offset - count);
    size -= count;
  }
};

namespace {

constexpr size_t kMaxChunk = sizeof TextBuffer::Node::chunk;
// Two chunks side by side that an erase left holding no more than this
// together become one: erasing bit by bit leaves no crumbs, and the room kept
// takes the insert that often follows.
constexpr size_t kSmallChunks = kMaxChunk / 2;
static_assert(sizeof(TextBuffer::Node) == kNodeSize);
// The chunk comes last and fills the node.
constexpr size_t kChunkOffset = kNodeSize - kMaxChunk;

using Node = TextBuffer::Node;
using Tree = std::unique_ptr<Node>;

uint32_t BytesOf(const Tree &t) { return t ? t->bytes : 0; }
uint32_t LineFeedsOf(const Tree &t) { return t ? t->lineFeeds : 0; }

void Update(Node &n) {
  n.bytes = n.size + BytesOf(n.left) + BytesOf(n.right);
  n.lineFeeds = n.chunkLineFeeds + LineFeedsOf(n.left) + LineFeedsOf(n.right);
}

Tree Merge(Tree a, Tree b) {
  if (!a) return b;
  if (!b) return a;
  if (a->priority >= b->priority) {
    a->right = Merge(std::move(a->right), std::move(b));
    Update(*a);
    return a;
  }
  b->left = Merge(std::move(a), std::move(b->left));
  Update(*b);
  return b;
}

Tree PopFirst(Tree &t) {
  if (!t->left) {
    Tree n = std::move(t);
    t = std::move(n->right);
    return n;
  }
  Tree n = PopFirst(t->left);
  Update(*t);
  return n;
}

Tree PopLast(Tree &t) {
  if (!t->right) {
    Tree n = std::move(t);
    t = std::move(n->left);
    return n;
  }
  Tree n = PopLast(t->right);
  Update(*t);
  return n;
}

// Merges a and b, joining the chunks on both sides of the seam when they fit in one.
Tree Join(Tree a, Tree b) {
  if (!a || !b) return Merge(std::move(a), std::move(b));
  Tree last = PopLast(a);
  Tree first = PopFirst(b);
  if (last->size + first->size <= kMaxChunk) {
    last->Append(first->Chunk());
    last->chunkLineFeeds += first->chunkLineFeeds;
    Update(*last);
    return Merge(Merge(std::move(a), std::move(last)), std::move(b));
  }
  Update(*last);
  Update(*first);
  return Merge(Merge(std::move(a), std::move(last)), Merge(std::move(first), std::move(b)));
}

uint32_t NextPriority(uint64_t &seed) {
  // xorshift64: repeatable from one buffer to the next.
  seed ^= seed << 13;
  seed ^= seed >> 7;
  seed ^= seed << 17;
  return static_cast<uint32_t>(seed >> 32);
}

Tree NewNode(std::string_view bytes, uint64_t &seed) {
  Tree n(new Node);
  n->Append(bytes);
  n->chunkLineFeeds = CountLineFeeds(bytes);
  n->priority = NextPriority(seed);
  Update(*n);
  return n;
}

// A treap of nodes added left to right, built in linear time (the right spine
// is kept on a stack).
class TreeBuilder {
 public:
  void Add(Tree n) {
    Tree lastPopped;
    while (!spine_.empty() && spine_.back()->priority < n->priority) {
      Tree top = std::move(spine_.back());
      spine_.pop_back();
      top->right = std::move(lastPopped);
      Update(*top);
      lastPopped = std::move(top);
    }
    n->left = std::move(lastPopped);
    Update(*n);
    spine_.push_back(std::move(n));
  }

  Tree Finish() {
    Tree root;
    while (!spine_.empty()) {
      Tree top = std::move(spine_.back());
      spine_.pop_back();
      top->right = std::move(root);
      Update(*top);
      root = std::move(top);
    }
    return root;
  }

 private:
  std::vector<Tree> spine_;
};

// A tree of the bytes in full chunks.
Tree Build(std::string_view bytes, uint64_t &seed) {
  TreeBuilder builder;
  for (size_t at = 0; at < bytes.size(); at += kMaxChunk) builder.Add(NewNode(bytes.substr(at, kMaxChunk), seed));
  return builder.Finish();
}

// Over's layout: a node for every kMaxChunk bytes of the text, side by side
// from the first address fit for a node.
size_t NodesOver(size_t length) { return (length + kMaxChunk - 1) / kMaxChunk; }
size_t FirstNodeOffset(const char *text) {
  const auto at = reinterpret_cast<uintptr_t>(text);
  return ((at + alignof(Node) - 1) & ~(uintptr_t{alignof(Node)} - 1)) - at;
}

// Splits t into the first pos bytes and the rest; a chunk holding the cut is cut in two.
void SplitTree(Tree t, uint32_t pos, Tree &left, Tree &right, uint64_t &seed) {
  if (!t) {
    left.reset();
    right.reset();
    return;
  }
  const uint32_t leftBytes = BytesOf(t->left);
  const uint32_t chunkEnd = leftBytes + t->size;
  if (pos <= leftBytes) {
    SplitTree(std::move(t->left), pos, left, t->left, seed);
    Update(*t);
    right = std::move(t);
  } else if (pos >= chunkEnd) {
    SplitTree(std::move(t->right), pos - chunkEnd, t->right, right, seed);
    Update(*t);
    left = std::move(t);
  } else {
    const uint32_t offset = pos - leftBytes;
    Tree tail = NewNode(t->Chunk().substr(offset), seed);
    t->size = offset;
    t->chunkLineFeeds -= tail->chunkLineFeeds;
    right = Merge(std::move(tail), std::move(t->right));
    Update(*t);
    left = std::move(t);
  }
}

// Shared by all buffers, so a revision names one buffer's text.
std::atomic<uint64_t> lastRevision{0};

uint64_t NewRevision() { return lastRevision.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace

TextBuffer::TextBuffer() : seed_(0x9E3779B97F4A7C15ull) {}

namespace {

void RefuseGrowth(size_t length, size_t added) {
  if (added > kMaxTextBufferBytes - length) throw TextTooLarge();
}

}  // namespace

TextBuffer::TextBuffer(std::string_view text) : TextBuffer() {
  RefuseGrowth(0, text.size());
  root_ = Build(text, seed_);
}

size_t TextBuffer::RoomOver(size_t length) { return alignof(Node) - 1 + NodesOver(length) * kNodeSize; }

TextBuffer TextBuffer::Over(std::string &text) {
  TextBuffer buffer;
  const size_t length = text.size();
  if (length == 0) return buffer;
  RefuseGrowth(0, length);
  const size_t count = NodesOver(length);
  if (text.capacity() < RoomOver(length)) text.reserve(RoomOver(length));
  const size_t first = FirstNodeOffset(text.data());
  // The bytes beyond the text become nodes too: the string must own them.
  text.resize(first + count * kNodeSize);
  char *bytes = text.data();
  const auto nodeAt = [&](size_t k) { return bytes + first + k * kNodeSize; };
  // Each node lies further on than its bytes: from the last one back, a
  // chunk's bytes are moved before its node's totals cover where they were.
  for (size_t k = count; k-- > 0;) {
    const size_t from = k * kMaxChunk;
    const auto size = static_cast<uint32_t>(std::min(kMaxChunk, length - from));
    char *node = nodeAt(k);
    std::memmove(node + kChunkOffset, bytes + from, size);
    Node *n = ::new (node) Node;
    n->inText = true;
    n->size = size;
  }
  TreeBuilder builder;
  for (size_t k = 0; k < count; ++k) {
    Tree n(std::launder(reinterpret_cast<Node *>(nodeAt(k))));
    n->chunkLineFeeds = CountLineFeeds(n->Chunk());
    n->priority = NextPriority(buffer.seed_);
    builder.Add(std::move(n));
  }
  buffer.root_ = builder.Finish();
  buffer.over_ = bytes;
  return buffer;
}

TextBuffer::~TextBuffer() = default;
TextBuffer::TextBuffer(TextBuffer &&) noexcept = default;
TextBuffer &TextBuffer::operator=(TextBuffer &&) noexcept = default;

ByteCount TextBuffer::Length() const { return BytesOf(root_); }
uint32_t TextBuffer::LineFeedCount() const { return LineFeedsOf(root_); }

template <bool kLineFeeds>
TextBuffer::Place TextBuffer::ReachIndex(uint32_t index) const {
  // Bytes or line feeds: where a subtree starts, how many it holds, how many a chunk.
  const auto start = [](const PathStep &s) { return kLineFeeds ? s.line : s.start; };
  const auto total = [](const Node &n) { return kLineFeeds ? n.lineFeeds : n.bytes; };
  const auto own = [](const Node &n) { return kLineFeeds ? n.chunkLineFeeds : n.size; };
  if (path_.empty()) path_.push_back({root_.get(), 0, 0});
  // Up to the first subtree holding the index; the root holds them all.
  while (path_.size() > 1 &&
         (index < start(path_.back()) || index - start(path_.back()) >= total(*path_.back().node)))
    path_.pop_back();
  for (;;) {
    const PathStep s = path_.back();
    const TextPos chunkStart = s.start + BytesOf(s.node->left);
    const LineNumber chunkLine = s.line + LineFeedsOf(s.node->left);
    const uint32_t chunkIndex = kLineFeeds ? chunkLine : chunkStart;
    if (index < chunkIndex) {
      path_.push_back({s.node->left.get(), s.start, s.line});
      continue;
    }
    if (index - chunkIndex < own(*s.node)) return {s.node, chunkStart, chunkLine};
    path_.push_back({s.node->right.get(), chunkStart + s.node->size, chunkLine + s.node->chunkLineFeeds});
  }
}

TextBuffer::Place TextBuffer::Reach(TextPos pos) const { return ReachIndex<false>(pos); }

TextBuffer::Place TextBuffer::ReachLineFeed(uint32_t lineFeed) const { return ReachIndex<true>(lineFeed - 1); }

void TextBuffer::GrowPath(uint32_t bytes, uint32_t lineFeeds) {
  lastLineOf_.reset();
  for (const PathStep &s : path_) {
    s.node->bytes += bytes;
    s.node->lineFeeds += lineFeeds;
  }
}

void TextBuffer::ForgetPath() {
  path_.clear();
  lastLineOf_.reset();
}

char TextBuffer::ByteAt(TextPos pos) const {
  if (pos >= Length()) return 0;
  const Place at = Reach(pos);
  return at.node->chunk[pos - at.chunkStart];
}

ByteCount TextBuffer::CopyTo(TextPos pos, ByteCount count, char *out) const {
  const uint32_t length = Length();
  if (pos >= length || count == 0) return 0;
  const uint32_t end = count > length - pos ? length : pos + count;
  for (TextPos at = pos; at < end;) {
    const Place place = Reach(at);
    const uint32_t n = std::min(end, place.chunkStart + place.node->size) - at;
    std::memcpy(out, place.node->chunk + (at - place.chunkStart), n);
    out += n;
    at += n;
  }
  return end - pos;
}

std::string TextBuffer::Copy(TextPos pos, ByteCount count) const {
  const uint32_t length = Length();
  if (pos >= length) return {};
  std::string out(std::min(count, length - pos), '\0');
  CopyTo(pos, count, out.data());
  return out;
}

std::string TextBuffer::Text() const { return Copy(0, Length()); }

template <typename Take>
void TextBuffer::TakeChunks(Take take) {
  // In order, each node freed once its chunk is taken (its slab goes back to
  // the system once emptied); the stack holds the path of nodes whose left
  // side is still being taken.
  ForgetPath();
  changes_.Note(0);
  std::vector<Tree> path;
  Tree t = std::move(root_);
  while (t || !path.empty()) {
    while (t) {
      Tree left = std::move(t->left);
      path.push_back(std::move(t));
      t = std::move(left);
    }
    Tree n = std::move(path.back());
    path.pop_back();
    take(n->Chunk());
    t = std::move(n->right);
    n.reset();
  }
  ClearUndo();
}

std::string TextBuffer::TakeText() {
  std::string out;
  out.reserve(Length());
  os::AdviseHugePages(out.data(), out.capacity());
  TakeChunks([&out](std::string_view chunk) { out += chunk; });
  return out;
}

size_t TextBuffer::TakeTextOver(std::string &text) {
  const size_t before = text.size();
  size_t same = 0;
  bool differs = false;
  // The bytes at each place compared before they are overwritten.
  const auto compare = [&](std::string_view taken, const char *old) {
    if (differs) return;
    if (std::memcmp(taken.data(), old, taken.size()) == 0) {
      same += taken.size();
    } else {
      same += static_cast<size_t>(std::mismatch(taken.begin(), taken.end(), old).first - taken.begin());
      differs = true;
    }
  };
  if (Length() > text.capacity()) {
    std::string taken = TakeText();
    compare(std::string_view(taken).substr(0, std::min(before, taken.size())), text.data());
    text = std::move(taken);
    return same;
  }
  const size_t length = Length();
  text.resize(std::max(before, length));
  size_t at = 0;
  TakeChunks([&](std::string_view chunk) {
    if (at < before) compare(chunk.substr(0, before - at), text.data() + at);
    std::memcpy(text.data() + at, chunk.data(), chunk.size());
    at += chunk.size();
  });
  text.resize(length);
  return same;
}

void TextBuffer::TakeTextBack(std::string &text) {
  // A text that is not the buffer's own is given a copy.
  const bool own = over_ && over_ == text.data();
  over_ = nullptr;
  if (!own) {
    text = TakeText();
    return;
  }
  // The chunks in order, each with where it goes. Those in the text's memory
  // lie in that order too (a tree keeps its nodes' order).
  struct Piece {
    Node *node;
    const char *from;
    uint32_t size;
    bool inText;
    size_t to;
  };
  std::vector<Piece> pieces;
  std::vector<Node *> stack;
  size_t length = 0;
  for (Node *n = root_.get(); n || !stack.empty();) {
    for (; n; n = n->left.get()) stack.push_back(n);
    n = stack.back();
    stack.pop_back();
    pieces.push_back({n, n->chunk, n->size, n->inText, length});
    length += n->size;
    n = n->right.get();
  }
  if (length > text.capacity()) {
    text = TakeText();
    return;
  }
  ForgetPath();
  if (length > text.size()) text.resize(length);
  char *bytes = text.data();
  const auto movesBack = [bytes](const Piece &p) { return bytes + p.to <= p.from; };
  // Moved within the text with no copy aside: first, in order, the chunks
  // that go back (each lands before its own bytes and after what went
  // before); then, from the last, those that go on (each lands before what
  // follows it); then the pool's, which lie elsewhere. The nodes in the text
  // are overwritten as they go, so the tree is not walked again.
  for (const Piece &p : pieces) {
    if (p.inText && movesBack(p)) std::memmove(bytes + p.to, p.from, p.size);
  }
  for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) {
    if (p->inText && !movesBack(*p)) std::memmove(bytes + p->to, p->from, p->size);
  }
  for (const Piece &p : pieces) {
    if (p.inText) continue;
    std::memcpy(bytes + p.to, p.from, p.size);
    // Its children go as pieces of their own.
    (void)p.node->left.release();
    (void)p.node->right.release();
    delete p.node;
  }
  (void)root_.release();
  text.resize(length);
  changes_.Note(0);
  ClearUndo();
}

LineNumber TextBuffer::LineOfPos(TextPos pos) const {
  pos = std::min(pos, Length());
  if (pos == 0) return 0;
  if (lastLineOf_ && lastLineOf_->pos == pos) return lastLineOf_->line;
  // The line feeds before pos: those of the chunks before the one holding the
  // byte before pos, and that chunk's own up to pos, counted from its nearer end.
  const Place at = Reach(pos - 1);
  const Node &n = *at.node;
  const uint32_t offset = pos - at.chunkStart;
  const LineNumber line = offset <= n.size / 2
                              ? at.chunkLine + CountLineFeeds(n.chunk, offset)
                              : at.chunkLine + n.chunkLineFeeds - CountLineFeeds(n.chunk + offset, n.size - offset);
  lastLineOf_ = LineAnswer{pos, line};
  return line;
}

TextPos TextBuffer::LineStart(LineNumber line) const {
  if (line == 0) return 0;
  if (line > LineFeedCount()) return Length();
  const Place at = ReachLineFeed(line);
  const Node &n = *at.node;
  const char *p = n.chunk;
  for (uint32_t wanted = line - at.chunkLine;; --wanted) {
    p = static_cast<const char *>(std::memchr(p, '\n', n.chunk + n.size - p)) + 1;
    if (wanted == 1) return at.chunkStart + static_cast<TextPos>(p - n.chunk);
  }
}

TextPos TextBuffer::LineContentEnd(LineNumber line) const {
  if (line >= LineFeedCount()) return Length();
  const TextPos lf = LineStart(line + 1) - 1;  // the line's LF
  return lf > LineStart(line) && ByteAt(lf - 1) == '\r' ? lf - 1 : lf;
}

std::string TextBuffer::LineText(LineNumber line) const {
  const TextPos start = LineStart(line);
  return Copy(start, LineContentEnd(line) - start);
}

// Inserts the bytes at pos into a chunk, in place, as far as they fit: all of
// them inside a chunk, or as many as there is room for where pos is a chunk's
// end (the rest follows into the next chunk's start, the next call). Where two
// chunks meet, the earlier is filled first; inside a chunk without the room,
// its bytes after pos move to the next chunk's start when they fit there. 0
// when there is no room.
uint32_t TextBuffer::InsertPieceInPlace(TextPos pos, std::string_view bytes) {
  const uint32_t length = Length();
  if (length == 0) return 0;
  const auto put = [&](const Place &at, size_t count) {
    const auto n = static_cast<uint32_t>(count);
    const uint32_t lineFeeds = CountLineFeeds(bytes.data(), n);
    at.node->InsertAt(pos - at.chunkStart, bytes.substr(0, n));
    at.node->chunkLineFeeds += lineFeeds;
    GrowPath(n, lineFeeds);
    return n;
  };
  if (pos > 0) {
    const Place before = Reach(pos - 1);
    const size_t room = kMaxChunk - before.node->size;
    if (bytes.size() <= room) return put(before, bytes.size());
    if (pos < before.chunkStart + before.node->size) return MoveTailToNext(before, pos) ? InsertPieceInPlace(pos, bytes) : 0;
    if (room > 0) return put(before, room);
    if (pos == length) return 0;
  }
  const Place after = Reach(pos);
  return bytes.size() <= kMaxChunk - after.node->size ? put(after, bytes.size()) : 0;
}

bool TextBuffer::MoveTailToNext(const Place &at, TextPos pos) {
  const TextPos end = at.chunkStart + at.node->size;
  if (end == Length()) return false;
  const uint32_t tail = end - pos;
  if (tail > kMaxChunk - Reach(end).node->size) return false;
  char moved[kMaxChunk];
  std::memcpy(moved, at.node->chunk + (pos - at.chunkStart), tail);
  const uint32_t lineFeeds = CountLineFeeds(moved, tail);
  Reach(pos - 1);
  at.node->size -= tail;
  at.node->chunkLineFeeds -= lineFeeds;
  GrowPath(0u - tail, 0u - lineFeeds);
  const Place next = Reach(pos);
  next.node->InsertAt(0, {moved, tail});
  next.node->chunkLineFeeds += lineFeeds;
  GrowPath(tail, lineFeeds);
  return true;
}

// Erases from pos as much of count as the chunk holding pos has from there on,
// in place; a chunk emptied is taken out of the tree where it stands.
// Re-indentation replaces a few hundred bytes at a time: one or two chunks'
// pieces, with no tree surgery.
uint32_t TextBuffer::ErasePieceInPlace(TextPos pos, ByteCount count) {
  const Place at = Reach(pos);
  Node &n = *at.node;
  const uint32_t offset = pos - at.chunkStart;
  const uint32_t erased = std::min(count, n.size - offset);
  if (erased == n.size) {
    RemoveReachedNode();
    return erased;
  }
  const uint32_t lineFeeds = CountLineFeeds(n.chunk + offset, erased);
  n.EraseAt(offset, erased);
  n.chunkLineFeeds -= lineFeeds;
  GrowPath(0u - erased, 0u - lineFeeds);
  return erased;
}

void TextBuffer::RemoveReachedNode() {
  Node *node = path_.back().node;
  path_.pop_back();
  GrowPath(0u - node->size, 0u - node->chunkLineFeeds);
  Tree merged = Merge(std::move(node->left), std::move(node->right));
  Node *parent = path_.empty() ? nullptr : path_.back().node;
  Tree &link = !parent ? root_ : parent->left.get() == node ? parent->left : parent->right;
  link = std::move(merged);
}

void TextBuffer::JoinSmallChunksAt(TextPos pos) {
  if (pos == 0 || pos >= Length()) return;
  const Place after = Reach(pos);
  const uint32_t size = after.node->size;
  if (after.chunkStart != pos || size > kSmallChunks) return;
  const Place before = Reach(pos - 1);
  if (before.node->size + size > kSmallChunks) return;
  char moved[kMaxChunk];
  std::memcpy(moved, after.node->chunk, size);
  const uint32_t lineFeeds = after.node->chunkLineFeeds;
  Reach(pos);
  RemoveReachedNode();
  Reach(pos - 1);
  before.node->Append({moved, size});
  before.node->chunkLineFeeds += lineFeeds;
  GrowPath(size, lineFeeds);
}

bool TextBuffer::InsertChunkAfter(TextPos pos, std::string_view bytes) {
  if (pos == 0) return false;
  const Place at = Reach(pos - 1);
  Node &before = *at.node;
  const uint32_t tail = at.chunkStart + before.size - pos;
  if (bytes.size() + tail > kMaxChunk) return false;
  Tree made = NewNode(bytes, seed_);
  Node *n = made.get();
  if (tail > 0) {
    const std::string_view moved(before.chunk + (pos - at.chunkStart), tail);
    const uint32_t lineFeeds = CountLineFeeds(moved);
    n->Append(moved);
    n->chunkLineFeeds += lineFeeds;
    Update(*n);
    before.size -= tail;
    before.chunkLineFeeds -= lineFeeds;
    GrowPath(0u - tail, 0u - lineFeeds);
  }
  // A leaf where the chunk after before goes: its right child, or the first
  // node of its right subtree.
  Tree *link = &before.right;
  TextPos start = at.chunkStart + before.size;
  LineNumber line = at.chunkLine + before.chunkLineFeeds;
  while (*link) {
    path_.push_back({link->get(), start, line});
    link = &(*link)->left;
  }
  *link = std::move(made);
  GrowPath(n->bytes, n->lineFeeds);
  // Then up past every node of lower priority, as a treap insertion does.
  while (!path_.empty() && path_.back().node->priority < n->priority) {
    Node *parent = path_.back().node;
    path_.pop_back();
    Node *grand = path_.empty() ? nullptr : path_.back().node;
    Tree &parentLink = !grand ? root_ : grand->left.get() == parent ? grand->left : grand->right;
    Tree lifted;
    if (parent->left.get() == n) {
      lifted = std::move(parent->left);
      parent->left = std::move(n->right);
      n->right = std::move(parentLink);
    } else {
      lifted = std::move(parent->right);
      parent->right = std::move(n->left);
      n->left = std::move(parentLink);
    }
    Update(*parent);
    Update(*n);
    parentLink = std::move(lifted);
  }
  return true;
}

TextBuffer::ChangeLog::ChangeLog() : revision(NewRevision()) {}

TextBuffer::ChangeLog::ChangeLog(ChangeLog &&other) noexcept : ChangeLog() { *this = std::move(other); }

TextBuffer::ChangeLog &TextBuffer::ChangeLog::operator=(ChangeLog &&other) noexcept {
  std::copy(std::begin(other.marks), std::end(other.marks), marks);
  made = other.made;
  revision = other.revision;
  other.made = 0;
  other.revision = NewRevision();
  return *this;
}

void TextBuffer::ChangeLog::Note(TextPos pos) {
  marks[made++ % kMarks] = {revision, pos};
  revision = NewRevision();
}

std::optional<TextPos> TextBuffer::EarliestChangeSince(uint64_t revision) const {
  if (revision == changes_.revision) return std::nullopt;
  TextPos earliest = Length();
  const size_t kept = std::min(changes_.made, ChangeLog::kMarks);
  for (size_t back = 1; back <= kept; ++back) {
    const ChangeLog::Mark &mark = changes_.marks[(changes_.made - back) % ChangeLog::kMarks];
    earliest = std::min(earliest, mark.pos);
    if (mark.from == revision) return earliest;
  }
  return 0;
}

void TextBuffer::RawInsert(TextPos pos, std::string_view bytes) {
  if (bytes.empty()) return;
  pos = std::min(pos, Length());
  changes_.Note(pos);
  while (!bytes.empty()) {
    const uint32_t put = InsertPieceInPlace(pos, bytes);
    if (put == 0) break;
    pos += put;
    bytes.remove_prefix(put);
  }
  if (bytes.empty() || InsertChunkAfter(pos, bytes)) return;
  ForgetPath();
  Tree left, right;
  SplitTree(std::move(root_), pos, left, right, seed_);
  root_ = Join(Join(std::move(left), Build(bytes, seed_)), std::move(right));
}

void TextBuffer::RawErase(TextPos pos, ByteCount count) {
  if (count > 0 && pos < Length()) changes_.Note(pos);
  while (count > 0 && pos < Length()) count -= ErasePieceInPlace(pos, count);
  JoinSmallChunksAt(pos);
}

void TextBuffer::Insert(TextPos pos, std::string_view bytes) {
  if (bytes.empty()) return;
  RefuseGrowth(Length(), bytes.size());
  pos = std::min(pos, Length());
  Record(true, pos, bytes);
  RawInsert(pos, bytes);
}

ByteCount TextBuffer::Erase(TextPos pos, ByteCount count) {
  const uint32_t length = Length();
  if (pos >= length) return 0;
  count = std::min(count, length - pos);
  if (count == 0) return 0;
  if (recording_) Record(false, pos, Copy(pos, count));
  RawErase(pos, count);
  return count;
}

void TextBuffer::Assign(std::string_view text) {
  const bool wasOpen = groupOpen_;
  if (!wasOpen) BeginUndoGroup();
  Erase(0, Length());
  Insert(0, text);
  if (!wasOpen) EndUndoGroup();
}

void TextBuffer::BeginUndoGroup() {
  EndUndoGroup();
  groupOpen_ = true;
  if (recording_) undo_.push_back(NewStep());
}

void TextBuffer::EndUndoGroup() {
  if (groupOpen_ && !undo_.empty() && undo_.back().changes.empty()) undo_.pop_back();
  groupOpen_ = false;
}

void TextBuffer::Record(bool inserted, TextPos pos, std::string_view bytes) {
  if (!recording_) return;
  redo_.clear();
  if (!groupOpen_ || undo_.empty()) undo_.push_back(NewStep());
  AddChange(undo_.back(), {inserted, pos, std::string(bytes)});
}

void TextBuffer::AddChange(Step &step, Change change) {
  // Bytes inserted right after those inserted just before extend that change:
  // a run of typed characters keeps one change, not one per character.
  if (!step.changes.empty()) {
    Change &last = step.changes.back();
    if (change.inserted && last.inserted && change.pos == last.pos + last.bytes.size()) {
      last.bytes += change.bytes;
      return;
    }
  }
  step.changes.push_back(std::move(change));
}

uint64_t TextBuffer::UndoState() const {
  // A group just opened has changed nothing yet.
  size_t n = undo_.size();
  if (n > 0 && groupOpen_ && undo_.back().changes.empty()) --n;
  return n == 0 ? 0 : undo_[n - 1].id;
}

bool TextBuffer::JoinLastTwoSteps() {
  if (undo_.size() < 2) return false;
  Step last = std::move(undo_.back());
  undo_.pop_back();
  Step &before = undo_.back();
  for (Change &c : last.changes) AddChange(before, std::move(c));
  // A text of its own: neither of the two it joins.
  before.id = ++lastStepId_;
  return true;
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

std::optional<TextPos> TextBuffer::Undo() { return Replay(undo_, redo_, false); }
std::optional<TextPos> TextBuffer::Redo() { return Replay(redo_, undo_, true); }

std::optional<TextPos> TextBuffer::Replay(std::vector<Step> &from, std::vector<Step> &to, bool forward) {
  EndUndoGroup();
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  const std::optional<TextPos> at = Apply(*this, step, forward);
  to.push_back(std::move(step));
  return at;
}

void TextBuffer::ClearUndo() {
  undo_.clear();
  redo_.clear();
  groupOpen_ = false;
}

}  // namespace sim
