// File name completion over a real folder.
#include "tui/file_completion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"

namespace tui {
namespace {

TEST(FileCompletion, CompletesWhatTheNamesShareLetterCaseIgnored) {
  const vork_test::ScratchFolder dir("vork-complete");
  ASSERT_TRUE(dir.made());
  // ORDERS.PRG and ORDERS.BAK agree up to the dot, so "ord" grows to "ORDERS." in the letter case
  // found on disk.
  for (const char *name : {"ORDERS.PRG", "ORDERS.BAK", "REPORT.PRG", ".hidden"}) dir.Put(name, "");
  std::filesystem::create_directory(dir.Path("ARCHIVE"));
  const std::string d = dir.Path("");
  struct Case {
    std::string typed, text;
    std::vector<std::string> choices;
  };
  // A single match is completed in full, and a folder gets a slash so that typing can go on inside
  // it. An empty name lists everything but .hidden, in sorted order. With no match, or no such
  // folder, the typed text comes back unchanged.
  const Case cases[] = {
      {d + "rep", d + "REPORT.PRG", {"REPORT.PRG"}},
      {d + "ord", d + "ORDERS.", {"ORDERS.BAK", "ORDERS.PRG"}},
      {d + "a", d + "ARCHIVE/", {"ARCHIVE/"}},
      {d + "x", d + "x", {}},
      {d, d, {"ARCHIVE/", "ORDERS.BAK", "ORDERS.PRG", "REPORT.PRG"}},
      {d + "NONE/x", d + "NONE/x", {}},
  };
  for (const Case &c : cases) {
    const Completion out = CompleteFileName(c.typed);
    EXPECT_EQ(out.text, c.text) << c.typed;
    EXPECT_EQ(out.choices, c.choices) << c.typed;
  }
}

}  // namespace
}  // namespace tui
