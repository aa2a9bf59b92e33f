// The dialogs of find, replace and go to line. Find and replace ask for the
// text (and its replacement; Tab or the arrows move between the two fields)
// with two options switched by Alt+C (ignore case) and Alt+W (whole words);
// Enter finds, or for replace asks at each match, Alt+A replaces all, Esc
// leaves. Go to line asks for a line number from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/text_search.h"
#include "ui.h"

namespace tui {

struct FindRequest {
  std::string pattern;
  std::string replacement;
  sim::SearchOptions options;
  bool all = false;  // replace: every match at once
};

// Both start from the last request; none when left with Esc.
std::optional<FindRequest> AskFind(Ui &ui, const FindRequest &last);
std::optional<FindRequest> AskReplace(Ui &ui, const FindRequest &last);

enum class ReplaceAnswer { Yes, No, All, Stop };
// At a match (selected in view): replace it, leave it, replace it and the rest, or stop.
ReplaceAnswer AskReplaceThis(Ui &ui);

// A line number from 1; none when left with Esc or nothing typed.
std::optional<uint32_t> AskLineNumber(Ui &ui, uint32_t lineCount);

}  // namespace tui
