// A library switched on, with an abbreviation file of given entries loaded,
// expansion on Space set, and a prompt procedure that answers from a queue.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "script/prompt.h"
#include "support/library_fixture.h"

namespace abbrev_test {

struct Entry {
  std::string abbreviation;
  std::string text;
};

// "~NAME text" for each entry, then the end mark, after a preamble.
std::string AbbreviationFile(const std::vector<Entry> &entries, const std::string &preamble = "entries\r\n");

class AbbrevFixture : public vork_test::LibraryFixture {
 protected:
  void SetUp() override;
  // Writes the entries to T.EXP and loads it; gives command 2's result.
  std::string Load(const std::vector<Entry> &entries);
  // Types the keys into a window holding text, the cursor at the end.
  void TypeInto(const std::string &text, std::string_view keys);
  void Answer(std::string text, int32_t key = script::kPromptEnterKey) { answers.push_back({std::move(text), key}); }
  bool TableLocked();
  // Blocks the library holds beyond those it held once switched on.
  size_t BlocksAdded() { return memory().LiveCount() - blocksAtStart_; }

  std::deque<script::PromptAnswer> answers;
  std::vector<script::PromptRequest> prompts;  // every prompt asked, in order
  // Runs inside the prompt procedure, before the answer is taken.
  std::function<void(const script::PromptRequest &)> duringPrompt;

 private:
  size_t blocksAtStart_ = 0;
};

}  // namespace abbrev_test
