/*
 * Prepares a switched-on library whose prompts are answered by the test. The executor set in SetUp
 * records each request, runs duringPrompt and then takes the next answer, so a test queues its
 * answers before typing the keys that lead to a prompt.
 */
#include "abbrev_fixture.h"

#include "library_state.h"

using namespace vorkdemo;

namespace abbrev_test {

std::string AbbreviationFile(const std::vector<Entry> &entries, const std::string &preamble) {
  std::string file = preamble;
  // Each tilde starts an entry and ends the one before: IFE with text one gives ~IFE one~ after
  // the preamble.
  for (const Entry &entry : entries) file += "~" + entry.abbreviation + " " + entry.text;
  return file + "~";
}

void AbbrevFixture::SetUp() {
  LibraryFixture::SetUp();
  SwitchOn();
  blocksAtStart_ = memory().LiveCount();
  VorkCall(42, "DO ASK WITH 0,");
  host().SetStatementExecutor(script::MakeStatementExecutor(
      host(),
      [this](const script::PromptRequest &request) -> std::optional<script::PromptAnswer> {
        prompts.push_back(request);
        if (duringPrompt) duringPrompt(request);
        // Checked after duringPrompt, which can therefore still queue an answer; an empty queue
        // gives none.
        if (answers.empty()) return std::nullopt;
        script::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
      },
      nullptr));
}

std::string AbbrevFixture::Load(const std::vector<Entry> &entries) {
  WriteFile("T.EXP", AbbreviationFile(entries));
  std::string name = VorkCall(2, "T.EXP").text;
  VorkCall(13, true);
  return name;
}

void AbbrevFixture::TypeInto(const std::string &text, std::string_view keys) {
  OpenWindow("A.PRG", text);
  SetCursor(static_cast<TextPos>(text.size()));
  Type(keys);
}

bool AbbrevFixture::TableLocked() {
  MemHandle table = gLibrary.abbrev.tableHandle;
  return table != 0 && memory().LockCount(table) != 0;
}

}  // namespace abbrev_test
