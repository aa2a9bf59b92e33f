// File name completion over a real folder.
#include "tui/file_completion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace tui {
namespace {

namespace fs = std::filesystem;

TEST(FileCompletion, CompletesWhatTheNamesShareLetterCaseIgnored) {
  char pattern[] = "/tmp/vork-complete-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  for (const char *name : {"ORDERS.PRG", "ORDERS.BAK", "REPORT.PRG", ".hidden"}) std::ofstream(dir / name) << "";
  fs::create_directory(dir / "ARCHIVE");
  const std::string d = dir.string() + "/";
  struct Case {
    std::string typed, text;
    std::vector<std::string> choices;
  };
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
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tui
