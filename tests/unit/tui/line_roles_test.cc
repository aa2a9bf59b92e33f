// The tokens vork edit colours lines by, kept from paint to paint: after any
// edit they are what a classification of the whole text from its first line
// gives, and a paint classifies only the lines from the change on and those
// newly in view.
#include "tui/line_roles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/function_table.h"

namespace tui {
namespace {

// Calls of CountingClassifier since a step last set this to zero; the classifier's parameters
// leave no room for a counter.
uint64_t classified = 0;

int32_t CountingClassifier(const char *line, uint32_t length, ToolLineContext *context, ToolLineClass *out) {
  ++classified;
  return vorkdemo::VorkLineClass(line, length, context, out);
}

// Writes each token as role@start+length, so role 2 over the first five bytes is "2@0+5 "; no
// tokens give an empty string.
std::string Shown(const std::vector<sim::RoledToken> &tokens) {
  std::string shown;
  for (const sim::RoledToken &t : tokens) {
    shown += std::to_string(static_cast<int>(t.role)) + "@" + std::to_string(t.start) + "+" + std::to_string(t.length) + " ";
  }
  return shown;
}

// Each line's tokens as one run of the classifier from the first line gives them.
std::vector<std::string> Expected(const sim::TextBuffer &text) {
  std::vector<std::string> lines;
  // Carried from line to line, as an open TEXT block or a continuation bears on the lines below
  // it.
  ToolLineContext context{};
  for (sim::LineNumber line = 0; line < text.LineCount(); ++line) {
    // The classifier takes the line with its line end, RoleTokens the content without it.
    const std::string bytes = text.Copy(text.LineStart(line), text.LineStart(line + 1) - text.LineStart(line));
    const std::string content = text.LineText(line);
    ToolLineClass lineClass{};
    vorkdemo::VorkLineClass(bytes.data(), static_cast<uint32_t>(bytes.size()), &context, &lineClass);
    const int keywordColumn = lineClass.keyword[0] != '\0' ? lineClass.keywordColumn : -1;
    // A line over 4096 bytes is expected to have no tokens, yet it was classified above, so a TEXT
    // on it still counts for the lines below.
    lines.push_back(content.size() > 4096 ? "" : Shown(sim::RoleTokens(content, lineClass.role, keywordColumn)));
  }
  return lines;
}

std::string Program() {
  std::string text;
  // Five lines a round make 200; the empty one after the last line end makes 201.
  for (int i = 0; i < 40; ++i) {
    text += "IF m.a > 1\r\n\tm.b = \"TEXT\" && note\r\n\tDO Step WITH m.b, ;\r\n\t\tm.c\r\nENDIF\r\n";
  }
  return text;
}

constexpr sim::LineNumber kRows = 20;

TEST(LineRoles, AreTheWholeTextsClassesAfterEveryEdit) {
  // An optional, so that the last step can build a different text at the same address.
  std::optional<sim::TextBuffer> text(std::in_place, Program());
  LineRoles roles;
  sim::LineNumber first = 100;
  const TextPos aboveTheView = text->LineStart(60);
  struct Step {
    const char *name;
    std::function<void()> edit;
  };
  const Step steps[] = {
      {"the first paint", [] {}},
      {"a TEXT block opened above the view", [&] { text->Insert(aboveTheView, "TEXT\r\n"); }},
      {"and closed in it", [&] { text->Insert(text->LineStart(first + 5), "ENDTEXT\r\n"); }},
      {"scrolled up into the block", [&] { first -= 30; }},
      {"both taken back", [&] {
         text->Undo();
         text->Undo();
       }},
      {"a continuation begun above the view", [&] { text->Insert(text->LineContentEnd(first - 1), " ;"); }},
      {"a line in view made too long to colour", [&] { text->Insert(text->LineStart(first + 2), std::string(5000, 'x')); }},
      {"and a TEXT on it", [&] { text->Insert(text->LineStart(first + 2), "TEXT "); }},
      {"scrolled down past it", [&] { first += 7; }},
      {"the whole text replaced", [&] { text->Assign("TEXT\nDO x\nENDTEXT\nIF y\r\nENDIF\r"); first = 0; }},
      {"another text where the last one was", [&] { text.emplace(Program()); first = 150; }},
  };
  for (const Step &step : steps) {
    step.edit();
    const std::vector<std::string> expected = Expected(*text);
    const std::span<const LineRoles::Tokens> shown = roles.Of(*text, first, kRows, vorkdemo::VorkLineClass);
    // Fewer than kRows when the text ends within the view, as after the Assign.
    ASSERT_EQ(shown.size(), std::min<size_t>(kRows, text->LineCount() - first)) << step.name;
    for (size_t r = 0; r < shown.size(); ++r) {
      EXPECT_EQ(Shown(shown[r]), expected[first + r]) << step.name << ", line " << first + r;
    }
  }
}

TEST(LineRoles, ClassifyOnlyTheLinesChangedOrNewlyShown) {
  sim::TextBuffer text(Program());
  LineRoles roles;
  struct Step {
    const char *name;
    std::function<void()> edit;
    sim::LineNumber first;
    uint64_t lines;  // classified for the paint
  };
  const Step steps[] = {
      {"the first paint, the lines above it too", [] {}, 100, 120},
      {"the same view again", [] {}, 100, 0},
      {"a line down", [] {}, 101, 1},
      {"a line up", [] {}, 100, 1},
      {"a page up", [] {}, 80, 20},
      {"typing on the view's sixth line", [&] { text.Insert(text.LineStart(85) + 2, "x"); }, 80, 15},
      {"a page down", [] {}, 100, 20},
      {"the text's end, the lines between too", [] {}, 201 - kRows, 201 - 120},
  };
  for (const Step &step : steps) {
    step.edit();
    classified = 0;
    roles.Of(text, step.first, kRows, CountingClassifier);
    EXPECT_EQ(classified, step.lines) << step.name;
  }
}

}  // namespace
}  // namespace tui
