/*
 * Scans a text buffer for a byte pattern and swaps the matches found. One scanner, ForEachMatch,
 * walks the text piece by piece and hands each match to a callback, whose answer says whether to
 * go on. FindMatch stops it at the first match, while FindAll collects them all. ReplaceAll takes
 * FindAll's list before it edits anything, then works through the window.
 */
#include "text_search.h"

#include <algorithm>
#include <string>
#include <vector>

#include "word_bytes.h"

namespace sim {
namespace {

// Bytes read at a time; a piece overlaps the one before by the pattern's length.
constexpr ByteCount kPiece = 64 * 1024;

bool SameByte(char a, char b, const SearchOptions &options) {
  if (a == b) return true;
  if (!options.ignoreCase) return false;
  const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
  if (options.codePage) return options.codePage->UpperOf(x) == options.codePage->UpperOf(y);
  const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; };
  return upper(x) == upper(y);
}

// Looks only at the two neighbours of the match, and an edge of the text counts as no word byte.
// Thus "cat" is refused in "cats" but accepted in "cat.".
bool IsWholeWord(const TextBuffer &t, TextPos at, size_t length) {
  const bool before = at > 0 && IsWordByte(t.ByteAt(at - 1));
  const TextPos end = at + static_cast<TextPos>(length);
  const bool after = end < t.Length() && IsWordByte(t.ByteAt(end));
  return !before && !after;
}

// Calls found with each match starting in [from, to), matches not
// overlapping, until it gives false.
template <typename Found>
void ForEachMatch(const TextBuffer &t, std::string_view pattern, TextPos from, TextPos to,
                  const SearchOptions &options, Found found) {
  const auto same = [&](char a, char b) { return SameByte(a, b, options); };
  // The pattern must not be empty, or this wraps round; both public searches check first. With 5
  // bytes the overlap is 4, so a match starting on a piece's last own byte, 65535, is still seen
  // whole.
  const ByteCount overlap = static_cast<ByteCount>(pattern.size() - 1);
  TextPos next = from;  // no match may start before the end of the last one
  for (TextPos start = from; start < to; start += kPiece) {
    const std::string piece = t.Copy(start, kPiece + overlap);
    // A match may run into the next piece: 5 bytes found at 65534 end at 65539, so the piece from
    // 65536 is searched from offset 3.
    auto it = piece.begin() + (next - start);
    for (;;) {
      it = std::search(it, piece.end(), pattern.begin(), pattern.end(), same);
      if (it == piece.end()) break;
      const TextPos at = start + static_cast<TextPos>(it - piece.begin());
      if (at >= to || at >= start + kPiece) break;
      if (options.wholeWord && !IsWholeWord(t, at, pattern.size())) {
        // One byte on, not a pattern's length, since a whole word may overlap the refused match.
        ++it;
        continue;
      }
      if (!found(at)) return;
      next = at + static_cast<TextPos>(pattern.size());
      it += static_cast<std::ptrdiff_t>(pattern.size());
    }
    if (next < start + kPiece) next = start + kPiece;
  }
}

std::optional<TextPos> FindIn(const TextBuffer &t, std::string_view pattern, TextPos from, TextPos to,
                              const SearchOptions &options) {
  std::optional<TextPos> first;
  ForEachMatch(t, pattern, from, to, options, [&](TextPos at) {
    first = at;
    return false;
  });
  return first;
}

}  // namespace

std::optional<TextPos> FindMatch(const TextBuffer &text, std::string_view pattern, TextPos from,
                                 const SearchOptions &options) {
  if (pattern.empty() || pattern.size() > text.Length()) return std::nullopt;
  from = std::min(from, text.Length());
  if (auto at = FindIn(text, pattern, from, text.Length(), options)) return at;
  // Only starts before from are tried here, but such a match may itself reach past from.
  return FindIn(text, pattern, 0, from, options);
}

std::vector<TextPos> FindAll(const TextBuffer &text, std::string_view pattern, const SearchOptions &options) {
  std::vector<TextPos> matches;
  if (pattern.empty()) return matches;
  ForEachMatch(text, pattern, 0, text.Length(), options, [&](TextPos at) {
    matches.push_back(at);
    return true;
  });
  return matches;
}

size_t ReplaceAll(EditorWindow &window, std::string_view pattern, std::string_view replacement,
                  const SearchOptions &options) {
  TextBuffer &t = window.mutableText();
  const std::vector<TextPos> matches = FindAll(t, pattern, options);
  if (matches.empty()) return 0;
  // From the last, so the positions found stay where they are.
  t.BeginUndoGroup();
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    window.Select(*it, *it + static_cast<TextPos>(pattern.size()));
    window.ReplaceSelection(replacement);
  }
  t.EndUndoGroup();
  // Signed, as a shorter replacement gives negative growth. For "a" to "bbb" in "a-a", growth is 2
  // and the end is 2 + 2 * 1 + 3 = 7.
  const int64_t growth = static_cast<int64_t>(replacement.size()) - static_cast<int64_t>(pattern.size());
  const int64_t end = static_cast<int64_t>(matches.back()) + growth * static_cast<int64_t>(matches.size() - 1) +
                      static_cast<int64_t>(replacement.size());
  window.MoveCursor(static_cast<TextPos>(end));
  return matches.size();
}

}  // namespace sim
