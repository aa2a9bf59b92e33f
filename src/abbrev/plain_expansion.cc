#include "abbrev/plain_expansion.h"

#include <cstdint>

#include "abbrev/prompt_fields.h"
#include "abbrev/rest_of_line.h"
#include "library_state.h"

namespace vorkdemo {

PlainBuild BuildPlainExpansion(std::string_view text, ExpansionOutput &output) {
  PlainBuild build{0};
  // Shared by all marks of one expansion, so a second mark continues the numbering.
  uint8_t counter = 0;
  uint32_t i = 0;
  while (i < text.size() && !output.Overflowed()) {
    char c = text[i];
    if (c == kRestOfLineMark) {
      std::string_view rest = RestOfLine();
      // With an empty rest, restLength stays 0 and normal cursor placement still applies.
      if (!rest.empty()) {
        build.restLength = static_cast<uint16_t>(rest.size());
        WriteNumberedRest(rest, counter, output);
        SetFlag(kSkipCursorPlacement);
      }
      ++i;
      continue;
    }
    int kind = i + 1 < text.size() ? PromptFieldKind(c, text[i + 1]) : 0;
    if (kind != 0) {
      FieldStep step = RunPromptField(text, i, kind, output);
      // What was built so far is still returned.
      if (step.stop) break;
      i = step.next;
      continue;
    }
    output.Put(c);
    ++i;
  }
  return build;
}

}  // namespace vorkdemo
