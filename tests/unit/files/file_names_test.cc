// File names with letter case ignored, and save as, against real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"
#include "sim/file_name_case.h"
#include "sim/host.h"

namespace sim {
namespace {

class FileNames : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.made());
    std::filesystem::create_directory(dir_.Path("Prgs"));
    dir_.Put("Prgs/ORDERS.PRG", "* orders\r\n");
  }
  std::string Path(const std::string &name) const { return dir_.Path(name); }
  std::string Get(const std::string &name) const { return dir_.Get(name); }
  vork_test::ScratchFolder dir_{"vork-names"};
};

TEST_F(FileNames, ANameInAnotherLetterCaseMeansTheExistingFile) {
  const std::pair<const char *, const char *> cases[] = {
      {"prgs/orders.prg", "Prgs/ORDERS.PRG"},  // folder and file
      {"Prgs/ORDERS.PRG", "Prgs/ORDERS.PRG"},  // as written
      {"PRGS/NEW.PRG", "PRGS/NEW.PRG"},        // no such file: as typed
      {"prgs/../Prgs/Orders.Prg", "Prgs/../Prgs/ORDERS.PRG"},
  };
  for (const auto &[typed, meant] : cases) EXPECT_EQ(ExistingSpelling(Path(typed)), Path(meant)) << typed;
  Host host;
  const WindowHandle w = host.ModifyCommand(Path("prgs/orders.prg"));
  ASSERT_NE(w, 0u);
  EXPECT_EQ(host.Window(w)->fileName(), Path("Prgs/ORDERS.PRG"));
  EXPECT_EQ(host.Window(w)->Text(), "* orders\r\n");
}

TEST_F(FileNames, SaveAsWritesTheOtherFileAndTheWindowTakesItsName) {
  Host host;
  const WindowHandle w = host.ModifyCommand(Path("Prgs/ORDERS.PRG"));
  host.Window(w)->InsertAtCursor("x");
  std::string error;
  ASSERT_TRUE(host.SaveWindowAs(w, Path("Prgs/COPY.PRG"), &error)) << error;
  EXPECT_EQ(Get("Prgs/COPY.PRG"), "x* orders\r\n");
  EXPECT_EQ(Get("Prgs/ORDERS.PRG"), "* orders\r\n");
  EXPECT_EQ(host.Window(w)->fileName(), Path("Prgs/COPY.PRG"));
  EXPECT_FALSE(host.Window(w)->modified());
  // A file open in another window is not written over.
  const WindowHandle other = host.ModifyCommand(Path("Prgs/ORDERS.PRG"));
  EXPECT_FALSE(host.SaveWindowAs(w, Path("Prgs/ORDERS.PRG"), &error));
  EXPECT_EQ(error, "cannot save '" + Path("Prgs/ORDERS.PRG") + "': it is open in another window");
  EXPECT_NE(other, w);
  // Into a folder that is not there: the reason, and the window keeps its name.
  EXPECT_FALSE(host.SaveWindowAs(w, Path("NONE/COPY.PRG"), &error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_EQ(host.Window(w)->fileName(), Path("Prgs/COPY.PRG"));
}

}  // namespace
}  // namespace sim
