// The structure outline and the lexer on arbitrary texts: the levels from
// Ctrl+I (one space a level) and the classes from the library's classifier.
// Every place must lie within its line, every structure close after it
// opens and nest within the one around it, and the lexer's tokens must cover
// each line in order without overlapping.
#include <string>
#include <string_view>
#include <vector>

#include "drive/text_lines.h"
#include "frame/function_table.h"
#include "sim/fox_value.h"
#include "sim/program_lexer.h"
#include "sim/structure_outline.h"
#include "support/hosted_library.h"

namespace {

using sim::FoxValue;

constexpr int32_t kIndentCharCommand = 11;
constexpr int32_t kIndentStepCommand = 12;

void RequireWithin(const std::vector<std::string_view> &lines, const sim::KeywordPlace &place, std::string_view what) {
  // The line is tested first, so a bad one never indexes the vector. A place may end flush with
  // its line: column 0 and length 5 pass in a line of 5 bytes.
  vork_fuzz::Require(place.line < lines.size() && place.column + place.length <= lines[place.line].size(), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  std::string levels;
  {
    // The scope releases the library, and so runs the destructor's checks, before the outline is
    // taken; levels outlives it because the window's text is stored there before the window
    // closes.
    vork_fuzz::HostedLibrary library;
    library.VorkCall({FoxValue::Int(kIndentCharCommand), FoxValue::Int(sim::kOutlineLevelFill)});
    library.VorkCall({FoxValue::Int(kIndentStepCommand), FoxValue::Int(sim::kOutlineLevelStep)});
    const WindowHandle w = library.host().OpenWindow("F.PRG", text);
    library.Type("{CTRL+I}");
    levels = library.host().Window(w)->Text();
    library.host().CloseWindow(w);
  }
  const sim::StructureOutline outline = sim::OutlineStructures(text, levels, vorkdemo::VorkLineClass);
  const std::vector<std::string_view> lines = drive::TextLines(text);
  // TextLines counts an empty line after a final line end, and the outline may leave it out:
  // "a\r\n" is two lines, so one or two roles pass, and an empty text may have none or one.
  vork_fuzz::Require(outline.roles.size() == lines.size() - (text.empty() || text.back() == '\n' ? 1 : 0) ||
                         outline.roles.size() == lines.size(),
                     "a class for every line");
  // The structures still around the current one, outermost first. The depth check relies on the
  // outline listing structures in the order they open.
  std::vector<const sim::OutlineStructure *> open;
  for (const sim::OutlineStructure &s : outline.structures) {
    RequireWithin(lines, s.opener, "an opener within its line");
    for (const sim::KeywordPlace &m : s.middles) {
      RequireWithin(lines, m, "a middle keyword within its line");
      vork_fuzz::Require(m.line > s.opener.line && m.line <= s.lastLine, "a middle keyword within its structure");
    }
    // Equality is allowed here, since a structure without a closer may end on its opener's line; a
    // closed one must end on a later line, the closer's own.
    vork_fuzz::Require(s.lastLine >= s.opener.line, "a structure ends after it opens");
    if (s.closed) {
      RequireWithin(lines, s.end, "a closer within its line");
      vork_fuzz::Require(s.end.line > s.opener.line && s.end.line == s.lastLine, "a closer after its opener");
    }
    while (!open.empty() && open.back()->lastLine < s.opener.line) open.pop_back();
    vork_fuzz::Require(s.depth == open.size(), "the depth is the structures around");
    vork_fuzz::Require(open.empty() || s.lastLine <= open.back()->lastLine, "a structure within the one around it");
    open.push_back(&s);
  }
  for (const sim::StrayCloser &c : outline.strayClosers) RequireWithin(lines, c.place, "a stray closer within its line");
  for (const sim::ShortForm &f : outline.shortForms) {
    RequireWithin(lines, f.place, "a short form within its line");
    vork_fuzz::Require(f.fullForm.size() > f.place.length, "a short form is shorter than the keyword");
  }
  for (const sim::KeywordPlace &k : outline.keywords) RequireWithin(lines, k, "a keyword within its line");
  for (std::string_view line : lines) {
    // The end of the previous token. Gaps between tokens pass, overlaps do not: after a token at 0
    // of length 2, the next may start at 2 or 3 but not at 1.
    uint32_t after = 0;
    for (const sim::LexToken &t : sim::LexLine(line)) {
      vork_fuzz::Require(t.length > 0 && t.start >= after && t.start + t.length <= line.size(), "tokens in order within the line");
      after = t.start + t.length;
    }
  }
  return 0;
}
