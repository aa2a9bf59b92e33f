// Settings: the server's section "vork" of the editor's configuration, as
// initializationOptions ({"vork": {...}}) and workspace/didChangeConfiguration
// ({"settings": {"vork": {...}}}) give it, the editor's own keys of the
// section (path, trace) among them. A key not given keeps its value.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "drive/indent_settings.h"

namespace lsp {

enum class Build { Dos, Win };

// Which findings about structure are told as diagnostics; null gives the default (on).
struct DiagnosticSettings {
  bool unclosed = true;      // a structure never closed
  bool strayClosers = true;  // a closer that closes nothing
  bool shortForms = true;    // ENDI, PROC ... taken as ordinary words
  bool longLines = true;     // lines re-indentation leaves as they stand
};

struct Settings {
  // What the editor sets of the indentation (indentChar, indentStep,
  // caseLines, procBodies, funcBodies, dropBlank, keepText): laid over a
  // file's .editorconfig, the rest takes vork indent's defaults.
  drive::IndentSettings indent;
  std::string abbreviationFile;   // empty: VORKDEMO.EXP in the workspace root
  // The header templates' {VERS}, {AUTH} and {COPY} (VORKCALL 18, 19, 20).
  std::string headerVersion;
  std::string headerAuthor;
  std::string headerCopyright;
  std::optional<int> codePage;    // unset: the build's (437 DOS, 1252 Windows)
  Build build = Build::Dos;
  DiagnosticSettings diagnostics;

  int CodePageNumber() const;
  drive::Deliverable deliverable() const { return build == Build::Win ? drive::Deliverable::Win : drive::Deliverable::Dos; }
};

// Takes the keys of a "vork" object into settings; each key that is unknown
// or of a bad value is named in problems and leaves its setting as it was. A
// key given as null goes back to unset (the build stays).
void ReadSettings(const nlohmann::json &vork, Settings &settings, std::vector<std::string> &problems);

}  // namespace lsp
