// The tool option that keeps TEXT ... ENDTEXT bodies as they stand, through the
// entry both deliverables export beside their function table; Ctrl+I without
// it re-indents the bodies as before.
#include <string>

#include <gtest/gtest.h>

#include "kit/tool_options.h"
#include "sim/host.h"
#include "sim/library_path.h"

namespace {

constexpr KeyCode kCtrlI = 0x2009;

// A body longer than a chunk, with keywords, blanks and a blank line in it,
// and a line whose first word shares the hash of ENDTEXT (and is no keyword).
std::string Body() {
  std::string body;
  for (int i = 0; i < 120; ++i) body += (i % 3 ? "   <td>" : "IF x ENDIF ;") + std::to_string(i) + "\r\n";
  return body + "\r\n  \r\n\t\t<p>\r\n  lnmtob = 1\r\n";
}

std::string Reindented(sim::Host &host, const std::string &text) {
  const WindowHandle w = host.OpenWindow("T.PRG", text);
  host.PressKey(kCtrlI);
  std::string result = host.Window(w)->Text();
  host.CloseWindow(w);
  return result;
}

class TextBodiesTest : public testing::TestWithParam<std::string_view> {};

TEST_P(TextBodiesTest, KeptAsTheyStandOnlyWhenAsked) {
  sim::Host host;
  std::string error;
  ASSERT_TRUE(host.LoadLibrary(sim::LibraryDirectory() + "/" + std::string(GetParam()), &error)) << error;
  ASSERT_TRUE(host.Call("VORKON").called);
  ASSERT_TRUE(host.Call("VORKCALL", {sim::FoxValue::Int(35), sim::FoxValue::Bool(true)}).called);  // drop blanks
  const std::string text = "IF a\r\nTEXT\r\n" + Body() + "ENDTEXT\r\nx\r\nENDIF\r\n";
  const std::string asLibraryDoes = Reindented(host, text);
  EXPECT_EQ(asLibraryDoes.find("   <td>"), std::string::npos) << "Ctrl+I re-indents bodies by default";
  EXPECT_NE(asLibraryDoes.find("\tTEXT\r\n\tIF x ENDIF ;0\r\n\t<td>1\r\n"), std::string::npos);

  EXPECT_TRUE(host.SetToolOption(kToolOptionKeepTextBodies, 1));
  EXPECT_EQ(Reindented(host, text), "IF a\r\n\tTEXT\r\n" + Body() + "\tENDTEXT\r\n\tx\r\nENDIF\r\n");
  EXPECT_TRUE(host.SetToolOption(kToolOptionKeepTextBodies, 0));
  EXPECT_EQ(Reindented(host, text), asLibraryDoes);
  EXPECT_FALSE(host.SetToolOption(kToolOptionKeepTextBodies + 1, 1)) << "an unknown option";
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, TextBodiesTest, testing::Values(sim::kDosModuleFile, sim::kWinModuleFile));

}  // namespace
