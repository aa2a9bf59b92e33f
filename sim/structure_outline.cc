/*
 * Walks a program's text and its level text in step, one line at a time, and builds the outline in
 * a single pass. The classifier gives each line's role, the level text gives its depth, and a
 * stack of structures still open ties the two together: a statement's level first decides which of
 * them it leaves behind, then its role decides whether it opens, continues or closes one.
 * Innermost searches the finished list, and the message functions word what was left unclosed or
 * stray.
 */
#include "structure_outline.h"

#include <algorithm>

namespace sim {

namespace {

// Holds views only, so the bytes must outlive it. "a\nb" gives "a\n" and then "b"; "a\n" gives one
// line, with no empty one after it.
struct Lines {
  std::string_view text;
  size_t at = 0;
  // The next line with its LF; false past the end.
  bool Next(std::string_view &line) {
    if (at >= text.size()) return false;
    const size_t end = text.find('\n', at);
    const size_t length = end == std::string_view::npos ? text.size() - at : end + 1 - at;
    line = text.substr(at, length);
    at += length;
    return true;
  }
};

uint32_t LeadingFill(std::string_view line) {
  uint32_t column = 0;
  while (column < line.size() && line[column] == kOutlineLevelFill) ++column;
  return column;
}

KeywordPlace PlaceOf(uint32_t line, const ToolLineClass &lineClass) {
  return {line, lineClass.keywordColumn, lineClass.keywordLength};
}

struct Open {
  size_t index;   // into the outline's structures
  uint32_t level;
  bool text;      // a TEXT block, which only ENDTEXT ends
};

// The roles that may stand at an opener's own level without ending its structure.
bool Continues(uint8_t role) {
  return role == kLineRoleMiddle || role == kLineRoleCloses || role == kLineRoleTextCloses;
}

}  // namespace

const OutlineStructure *StructureOutline::Innermost(uint32_t line) const {
  const OutlineStructure *found = nullptr;
  for (const OutlineStructure &s : structures) {
    // Structures are kept in the order of their openers, so none after this one can hold the line.
    if (s.opener.line > line) break;
    if (line <= s.lastLine && (!found || s.depth > found->depth)) found = &s;
  }
  return found;
}

StructureOutline OutlineStructures(std::string_view text, std::string_view levels, ToolLineClassEntry classify) {
  StructureOutline outline;
  if (!classify) return outline;
  Lines textLines{text}, levelLines{levels};
  std::vector<Open> open;
  // One context serves the whole text, so the lines must be classified in order from the first.
  ToolLineContext context{};
  std::string_view line, levelLine;
  uint32_t number = 0;
  // Moved on only at the end of a statement's turn, so a structure left open ends at the statement
  // before the one that ended it, not at blank lines between.
  uint32_t lastStatement = 0;
  auto leaveOpen = [&](uint32_t lastLine) {
    OutlineStructure &s = outline.structures[open.back().index];
    s.lastLine = std::max(lastLine, s.opener.line);
    open.pop_back();
  };
  for (; textLines.Next(line); ++number) {
    // With the level text used up, a line counts as level 0.
    if (!levelLines.Next(levelLine)) levelLine = {};
    ToolLineClass lineClass{};
    classify(line.data(), static_cast<uint32_t>(line.size()), &context, &lineClass);
    const uint8_t role = lineClass.role;
    outline.roles.push_back(role);
    if (lineClass.shortFormOf[0] != '\0') {
      outline.shortForms.push_back(
          {{number, lineClass.shortFormColumn, lineClass.shortFormLength}, lineClass.shortFormOf});
    }
    if (role == kLineRoleTooLong) outline.longLines.push_back(number);
    if (role == kLineRoleBody || role == kLineRoleTooLong || role == kLineRoleBlank) continue;
    if (lineClass.keyword[0] != '\0') outline.keywords.push_back(PlaceOf(number, lineClass));
    const uint32_t level = LeadingFill(levelLine);
    while (!open.empty() && (open.back().level > level || (open.back().level == level && !Continues(role)))) {
      leaveOpen(lastStatement);
    }
    const bool atOpenLevel = !open.empty() && open.back().level == level;
    // Both sides must agree: a TEXT block takes only its own closer, and that closer ends nothing
    // else. On a mismatch the structure stays open and the closer is stray.
    const bool closesTop = atOpenLevel && open.back().text == (role == kLineRoleTextCloses);
    if (role == kLineRoleMiddle && atOpenLevel && !open.back().text) {
      outline.structures[open.back().index].middles.push_back(PlaceOf(number, lineClass));
    } else if (role == kLineRoleCloses || role == kLineRoleTextCloses) {
      if (closesTop) {
        OutlineStructure &s = outline.structures[open.back().index];
        s.closed = true;
        s.end = PlaceOf(number, lineClass);
        s.lastLine = number;
        open.pop_back();
      } else {
        outline.strayClosers.push_back({PlaceOf(number, lineClass), lineClass.keyword});
      }
    } else if (role == kLineRoleOpens || role == kLineRoleTextOpens) {
      OutlineStructure s;
      s.opener = PlaceOf(number, lineClass);
      s.keyword = lineClass.keyword;
      s.closer = lineClass.closer;
      s.depth = static_cast<uint32_t>(open.size());
      // An index, not a pointer: the structures vector may move its elements as it grows.
      open.push_back({outline.structures.size(), level, role == kLineRoleTextOpens});
      outline.structures.push_back(std::move(s));
    }
    lastStatement = number;
  }
  // An open TEXT takes every line to the end as its body.
  while (!open.empty()) leaveOpen(number > 0 ? number - 1 : 0);
  // Callers keep an outline while its text stands (the server one a
  // document), so the room the vectors grew into is given back: for a long
  // program it is as much again as the outline.
  outline.structures.shrink_to_fit();
  outline.strayClosers.shrink_to_fit();
  outline.shortForms.shrink_to_fit();
  outline.longLines.shrink_to_fit();
  outline.keywords.shrink_to_fit();
  outline.roles.shrink_to_fit();
  return outline;
}

// Does not look at closed, so the caller picks the structures it fits.
std::string UnclosedMessage(const OutlineStructure &structure) {
  return structure.keyword + " is never closed: " + structure.closer + " is missing";
}

std::string StrayCloserMessage(const StrayCloser &closer) { return closer.keyword + " closes nothing"; }

}  // namespace sim
