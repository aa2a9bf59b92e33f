#include "byte_edits.h"

#include <algorithm>

#include "drive/line_alignment.h"

namespace lsp {
namespace {

// One line changed within itself, at offset `at` of the text.
void AddLineEdits(std::vector<ByteEdit> &edits, size_t at, std::string_view old, std::string_view now) {
  if (old.size() == now.size()) {
    // Letters changed in place: each run of changed bytes.
    for (size_t i = 0; i < old.size();) {
      if (old[i] == now[i]) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < old.size() && old[end] != now[end]) ++end;
      edits.push_back({at + i, at + end, std::string(now.substr(i, end - i))});
      i = end;
    }
    return;
  }
  size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  edits.push_back({at + prefix, at + old.size() - suffix, std::string(now.substr(prefix, now.size() - suffix - prefix))});
}

}  // namespace

std::vector<ByteEdit> ByteEdits(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> old = drive::SplitLines(before);
  const std::vector<std::string_view> now = drive::SplitLines(after);
  size_t first = 0;
  while (first < old.size() && first < now.size() && old[first] == now[first]) ++first;
  size_t kept = 0;  // lines alike at the end
  while (kept < old.size() - first && kept < now.size() - first &&
         old[old.size() - 1 - kept] == now[now.size() - 1 - kept]) {
    ++kept;
  }
  size_t at = 0;
  for (size_t i = 0; i < first; ++i) at += old[i].size();
  std::vector<ByteEdit> edits;
  const size_t oldCount = old.size() - kept - first;
  const size_t newCount = now.size() - kept - first;
  if (oldCount == newCount) {
    for (size_t i = first; i < first + oldCount; ++i) {
      if (old[i] != now[i]) AddLineEdits(edits, at, old[i], now[i]);
      at += old[i].size();
    }
    return edits;
  }
  // Lines added or taken away: the lines between those alike, as one edit.
  size_t oldBytes = 0;
  for (size_t i = first; i < first + oldCount; ++i) oldBytes += old[i].size();
  std::string bytes;
  for (size_t i = first; i < first + newCount; ++i) bytes += now[i];
  edits.push_back({at, at + oldBytes, std::move(bytes)});
  return edits;
}

}  // namespace lsp
