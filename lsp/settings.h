// Settings: the server's section "vork" of the editor's configuration, as
// initializationOptions ({"vork": {...}}) and workspace/didChangeConfiguration
// ({"settings": {"vork": {...}}}) give it. A key not given keeps its value.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lsp {

enum class Build { Dos, Win };

struct Settings {
  std::optional<int> indentStep;  // IndentStep, 0 to 255; unset: the library's default
  std::optional<int> indentChar;  // IndentChar, a code 0 to 255
  bool caseLines = false;
  bool procBodies = false;
  bool funcBodies = false;
  bool dropBlank = false;
  bool keepText = true;           // TEXT ... ENDTEXT bodies left as they are
  std::string abbreviationFile;   // empty: VORKDEMO.EXP in the workspace root
  std::optional<int> codePage;    // unset: the build's (437 DOS, 1252 Windows)
  Build build = Build::Dos;

  int CodePageNumber() const;
  friend bool operator==(const Settings &, const Settings &) = default;
};

// Takes the keys of a "vork" object into settings; each key that is unknown
// or of a bad value is named in problems and leaves its setting as it was.
void ReadSettings(const nlohmann::json &vork, Settings &settings, std::vector<std::string> &problems);

}  // namespace lsp
