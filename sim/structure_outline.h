// StructureOutline: the control structures of a program text as the library
// sees them, for diagnostics, folding and matching keywords. Two answers of
// the library make it: each line's level, read from the text as Ctrl+I writes
// it with one space a level (see kOutlineLevels), and each line's class from
// the library's line classifier (kit/tool_line_class.h). A structure opens at
// a line the library calls an opener and closes at the first later statement
// written at the opener's own level: a closer there ends it, a middle keyword
// there belongs to it, anything else (a PROCEDURE, the end of the text) leaves
// it open.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/tool_line_class.h"

namespace sim {

// A keyword where it stands: line from 0, byte column and length.
struct KeywordPlace {
  uint32_t line = 0;
  uint32_t column = 0;
  uint32_t length = 0;
};

struct OutlineStructure {
  KeywordPlace opener;
  std::string keyword;  // IF, WHILE, CASE, FOR, SCAN, TEXT
  std::string closer;   // the keyword that should close it
  std::vector<KeywordPlace> middles;
  bool closed = false;
  KeywordPlace end;        // the closer, when closed
  uint32_t lastLine = 0;   // the closer's line, or the last line it stayed open on
  uint32_t depth = 0;      // 0 outermost
};

struct StrayCloser {
  KeywordPlace place;
  std::string keyword;
};

struct ShortForm {
  KeywordPlace place;
  std::string fullForm;
};

struct StructureOutline {
  std::vector<OutlineStructure> structures;  // in the order of their openers
  std::vector<StrayCloser> strayClosers;
  std::vector<ShortForm> shortForms;
  std::vector<uint32_t> longLines;  // lines the engine leaves as they stand
  std::vector<KeywordPlace> keywords;  // the keyword each statement's rule is chosen by, in line order
  std::vector<uint8_t> roles;       // each line's kLineRole...

  // The innermost structure whose lines hold line, or null.
  const OutlineStructure *Innermost(uint32_t line) const;
};

// The settings the level text is written with: IndentStep 1, IndentChar
// space, no IndentOptions, TEXT bodies re-indented.
inline constexpr int kOutlineLevelStep = 1;
inline constexpr char kOutlineLevelFill = ' ';

// How the findings are told, in every front end.
std::string UnclosedMessage(const OutlineStructure &structure);
std::string StrayCloserMessage(const StrayCloser &closer);

// text and levels hold the same lines; classify is the library's entry.
StructureOutline OutlineStructures(std::string_view text, std::string_view levels, ToolLineClassEntry classify);

}  // namespace sim
