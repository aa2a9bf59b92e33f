/*
 * Builds the status line with one character for each input byte, so lengths compare directly with
 * columns. FitStatusLine first settles the mark, position and states, gives the room left to the
 * name through Shortened, and then adds the notes and the message.
 */
#include "status_line.h"

#include <algorithm>
#include <vector>

namespace tui {
namespace {

constexpr char32_t kEllipsis = U'…';
constexpr std::string_view kGap = "  ";

std::u32string Characters(std::string_view bytes, const CodePage *page) { return ShownText(bytes, page); }

}  // namespace

std::u32string ShownText(std::string_view bytes, const CodePage *page) {
  std::u32string out;
  out.reserve(bytes.size());
  for (char b : bytes) out.push_back(ShownCharacter(page, static_cast<uint8_t>(b)));
  return out;
}

std::u32string Shortened(const std::u32string &name, size_t room) {
  if (name.size() <= room) return name;
  if (room == 0) return {};
  // For "/a/bcd/efgh.prg" and room 12, the last 11 characters are "cd/efgh.prg", cut at the slash
  // to give "…/efgh.prg". Room 0 has returned above, as room - 1 would wrap.
  std::u32string tail = name.substr(name.size() - (room - 1));
  const size_t slash = tail.find(U'/');
  // A slash that ends the name is passed over, since cutting there would leave nothing but the
  // slash.
  if (slash != std::u32string::npos && slash + 1 < tail.size()) tail = tail.substr(slash);
  return kEllipsis + tail;
}

std::u32string FitStatusLine(const StatusParts &parts, int columns, const CodePage *page) {
  const size_t width = static_cast<size_t>(std::max(0, columns));
  const size_t lead = 1;
  // The states go whole or not at all, the last first, so none is cut inside
  // a word; the freed room goes to the name.
  std::vector<std::u32string> items{Characters(parts.modified ? "*" : "", page),
                                    Characters(std::string(kGap) + parts.position, page)};
  // States start at index 2: the mark keeps its place even when empty, so the loop below stops
  // before dropping the position.
  for (const std::string &state : parts.states) items.push_back(Characters(std::string(kGap) + state, page));
  auto length = [&items] {
    size_t n = 0;
    for (const std::u32string &item : items) n += item.size();
    return n;
  };
  while (items.size() > 2 && lead + length() > width) items.pop_back();
  std::u32string kept;
  for (const std::u32string &item : items) kept += item;
  // Compared before subtracting, because the sizes are unsigned. Width 20 with "*  12:5" kept
  // leaves 12 for the name.
  const size_t room = width > lead + kept.size() ? width - lead - kept.size() : 0;
  std::u32string line = U" " + Shortened(Characters(parts.name, page), room) + kept;
  for (const std::string &note : parts.notes) {
    // Each note is tried by itself, so a short one can still go in after a longer one was left
    // out.
    const std::u32string shown = Characters(std::string(kGap) + note, page);
    if (line.size() + shown.size() <= width) line += shown;
  }
  if (!parts.message.empty()) {
    const std::u32string message = Characters(parts.message, page);
    if (line.size() + kGap.size() + message.size() <= width) {
      line += Characters(kGap, page) + message;
    } else {
      line = U" " + message;
    }
  }
  // Still needed for a message longer than the line, or a position wider than the terminal.
  if (line.size() > width) line.resize(width);
  return line;
}

}  // namespace tui
