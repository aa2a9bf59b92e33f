#include "abbrev/header_template.h"

#include "abbrev/date_time_texts.h"
#include "abbrev/header_token.h"
#include "editor/editor_access.h"
#include "library_state.h"

namespace vorkdemo {

void FillHeaderTemplate(std::string_view text, ExpansionOutput &output) {
  size_t i = 0;
  while (i < text.size() && !output.Overflowed()) {
    if (text[i] == '{') {
      size_t close = text.find('}', i + 1);
      // An unknown or unclosed field loses nothing: its "{" is copied below and the scan resumes
      // one byte on, so "{{DATE}" still fills the inner field.
      if (close != std::string_view::npos) {
        std::string_view name = text.substr(i + 1, close - i - 1);
        if (const HeaderToken *token = FindHeaderToken(name.data(), static_cast<uint32_t>(name.size()))) {
          output.Append(token->text());
          i = close + 1;
          continue;
        }
      }
    }
    output.Put(text[i++]);
  }
}

void BuildHeader(std::string_view text, ExpansionOutput &output) {
  SetFlag(kSkipCursorPlacement);
  // Must precede the filling, which reads the stored texts.
  RefreshDateTimeTexts();
  // {PROG} names the current window, so its record must be that window's.
  ReadEditorEnv(kEnvDirectionRead);
  FillHeaderTemplate(text, output);
}

}  // namespace vorkdemo
