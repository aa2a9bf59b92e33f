// The editor's own statements, and the lines it leaves to the script layer.
#include "tui/editor_statements.h"

#include <gtest/gtest.h>

namespace tui {
namespace {

// Flattens a parse result into text so that one table can compare every outcome; an empty optional
// means the line belongs to the script. The last std::get throws if the variant holds a type not
// tested above it, so a new kind of statement needs its own branch here.
std::string Describe(const std::optional<EditorStatement> &s) {
  if (!s) return "script";
  if (const auto *p = std::get_if<SetCodePage>(&*s)) return "codepage " + std::to_string(p->number);
  if (const auto *a = std::get_if<SetAutoIndent>(&*s)) return a->on ? "autoindent on" : "autoindent off";
  if (std::holds_alternative<QuitEditor>(*s)) return "quit";
  return "error: " + std::get<EditorStatementError>(*s).message;
}

TEST(EditorStatements, SettingsQuitAndTheRestLeftToTheScript) {
  // CODEP and AUTO show that keywords may be shortened, and && starts a trailing comment. QUITE is
  // not taken for QUIT with something after it, while a real QUIT with an extra word is an error.
  const std::pair<const char *, const char *> cases[] = {
      {"SET CODEPAGE TO 850", "codepage 850"},
      {"set codep to 1252  && Windows", "codepage 1252"},
      {"SET CODEPAGE TO 932", "error: code page must be one of 437, 850, 1252"},
      {"SET CODEPAGE TO", "error: code page must be one of 437, 850, 1252"},
      {"SET AUTOINDENT OFF", "autoindent off"},
      {"SET AUTO ON", "autoindent on"},
      {"SET AUTOINDENT MAYBE", "error: expected ON or OFF"},
      {"QUIT", "quit"},
      {"quit now", "error: unexpected 'now'"},
      {"SET LIBRARY TO DOS", "script"},
      {"QUITE", "script"},
      {"* SET CODEPAGE TO 850", "script"},
  };
  for (const auto &[line, expected] : cases) EXPECT_EQ(Describe(ParseEditorStatement(line)), expected) << line;
}

}  // namespace
}  // namespace tui
