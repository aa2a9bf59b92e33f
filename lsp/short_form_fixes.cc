// Quick fixes: a short form the indentation takes as an ordinary word (ENDI)
// written in full (ENDIF), in the letter case it was written in.
#include <algorithm>
#include <cctype>

#include "handlers.h"
#include "text_lines.h"

namespace lsp {

using nlohmann::json;

namespace {

constexpr const char *kQuickFix = "quickfix";

// A client that gives no "only" list wants all kinds. Otherwise one entry must be a prefix of
// "quickfix": "quickfix" and the empty kind match, "refactor" does not, and an empty list matches
// nothing.
bool QuickFixWanted(const json &params) {
  if (!params.contains("context") || !params["context"].is_object() || !params["context"].contains("only")) return true;
  const json &only = params["context"]["only"];
  return only.is_array() && std::any_of(only.begin(), only.end(), [](const json &kind) {
           return kind.is_string() && std::string_view(kQuickFix).starts_with(kind.get<std::string>());
         });
}

// The full form in the case of the word: lower when the word is all lower case.
std::string InWordsCase(std::string fullForm, std::string_view word) {
  // One capital is enough to keep the full form as the outline gives it; "endi" has none and
  // becomes "endif". The casts keep bytes above 127 from reaching isupper and tolower as negative
  // values.
  const bool lower = std::none_of(word.begin(), word.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  if (lower) std::transform(fullForm.begin(), fullForm.end(), fullForm.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return fullForm;
}

bool Touches(const sim::KeywordPlace &place, Range range) {
  // A selection may come with its ends swapped, so they are put in order first.
  const Position from = range.start.line < range.end.line || (range.start.line == range.end.line && range.start.character <= range.end.character) ? range.start : range.end;
  const Position to = from == range.start ? range.end : range.start;
  if (place.line < from.line || place.line > to.line) return false;
  // Both ends count as touching: for a word at column 4 of length 4, a cursor at 8 still gets the
  // fix and one at 9 does not. Columns matter only on the first and last line of the range.
  if (place.line == from.line && place.column + place.length < from.character) return false;
  if (place.line == to.line && place.column > to.character) return false;
  return true;
}

// The editor's diagnostic of this place, so the fix names what it mends.
json MatchingDiagnostics(const json &params, Range range) {
  json matching = json::array();
  if (!params.contains("context") || !params["context"].is_object()) return matching;
  const json &diagnostics = params["context"].value("diagnostics", json::array());
  if (!diagnostics.is_array()) return matching;
  for (const json &d : diagnostics) {
    // A missing code or range reads as null here, which does not equal the range and so drops the
    // entry instead of throwing.
    if (d.is_object() && d.value("code", json()) == kShortFormCode && d.value("range", json()) == RangeJson(range)) {
      matching.push_back(d);
    }
  }
  return matching;
}

}  // namespace

// Adds to actions and leaves what is already there.
void AddShortFormFixes(Session &session, Document &document, Range range, const json &params, json &actions) {
  if (!QuickFixWanted(params)) return;
  for (const sim::ShortForm &f : session.OutlineOf(document).shortForms) {
    if (!Touches(f.place, range)) continue;
    const std::string word = document.text().LineText(f.place.line).substr(f.place.column, f.place.length);
    const std::string full = InWordsCase(f.fullForm, word);
    // The same range is used for the edit and for finding the diagnostic, so both speak of the
    // same word.
    const Range replaced = PlaceRange(f.place);
    json action = {{"title", "Write " + word + " in full: " + full},
                   {"kind", kQuickFix},
                   {"isPreferred", true},
                   {"edit", {{"changes", {{document.uri(), json::array({TextEditJson(document, replaced, full)})}}}}}};
    if (json matching = MatchingDiagnostics(params, replaced); !matching.empty()) action["diagnostics"] = matching;
    actions.push_back(std::move(action));
  }
}

}  // namespace lsp
