// Second-look cases for VORKCALL: outcomes the first tests left open.
#include <gtest/gtest.h>

#include <string>

#include "unit/host/foundation_fixture.h"

using namespace vorkdemo;

namespace vork_test {
namespace {

class VorkcallAudit : public Foundation {};

// A name that does not fit is a load that failed, and a failed load leaves no
// table: Ctrl+T must not go on expanding from the file loaded before.
TEST_P(VorkcallAudit, NameTooLongForItsFieldDropsTheLoadedTable) {
  OpenServed("A.PRG", "");
  const std::string file = std::string(VORK_SOURCE_DIR) + "/examples/VORKDEMO.EXP";
  ASSERT_EQ(Vorkcall({I(2), C(file)}), C(file));
  ASSERT_NE(gLibrary.abbrev.tableHandle, 0);
  EXPECT_EQ(Vorkcall({I(2), C(std::string(78, 'N'))}), C(""));
  EXPECT_EQ(gLibrary.abbrev.tableHandle, 0);
  Type("ife{CTRL+T}");
  EXPECT_EQ(Text(), "ife");
}

VORK_BOTH_BINDINGS(VorkcallAudit);

}  // namespace
}  // namespace vork_test
