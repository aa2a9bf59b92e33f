/*
 * Finds unclosed structures and stray closers by comparing a text with its re-indented form.
 * CheckStructure gets that form from Levels, which runs a child process on a temporary file, and
 * passes both to sim::OutlineStructures. Its findings come out sorted by line, and NextFinding
 * depends on that order.
 */
#include "structure_check.h"

#include <algorithm>
#include <cerrno>

#include "os/file_info.h"
#include "os/folder.h"
#include "os/handle.h"
#include "os/process.h"
#include "sim/structure_outline.h"

namespace tui {
namespace {

// The re-indented text from a child vork indent run on a copy of the text.
std::optional<std::string> Levels(const std::string &text, const std::string &build, std::string *error) {
  std::string copy;
  const os::Handle file = os::MakeTemporaryFile(os::TempFolder() + "/vork-structure-", copy);
  if (!os::IsOpen(file)) {
    *error = os::ErrorText(errno);
    return std::nullopt;
  }
  // A failed write skips the child through the && below, but the copy is still closed and removed.
  const bool written = os::WriteAll(file, text);
  os::Close(file);
  std::string levels;
  const bool ran = written && os::RunForOutput({os::ProgramPath(), "indent", "--no-config", "--step", "1", "--char",
                                                "space", "--indent-text", build == "WIN" ? "--win" : "--dos", copy},
                                               levels);
  os::RemoveFile(copy);
  if (!ran) {
    *error = "the re-indentation did not finish";
    return std::nullopt;
  }
  return levels;
}

}  // namespace

std::optional<std::vector<StructureFinding>> CheckStructure(const std::string &text, const std::string &build,
                                                            ToolLineClassEntry classify, std::string *error) {
  // Tested first, so no child is started when there is no classifier to use its output.
  if (!classify) {
    *error = "no library loaded";
    return std::nullopt;
  }
  const std::optional<std::string> levels = Levels(text, build, error);
  if (!levels) return std::nullopt;
  const sim::StructureOutline outline = sim::OutlineStructures(text, *levels, classify);
  std::vector<StructureFinding> findings;
  for (const sim::OutlineStructure &s : outline.structures) {
    if (!s.closed) findings.push_back({s.opener.line, sim::UnclosedMessage(s)});
  }
  for (const sim::StrayCloser &c : outline.strayClosers) findings.push_back({c.place.line, sim::StrayCloserMessage(c)});
  // Stable, so on one line an unclosed opener stays ahead of a stray closer.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const StructureFinding &a, const StructureFinding &b) { return a.line < b.line; });
  return findings;
}

const StructureFinding *NextFinding(const std::vector<StructureFinding> &findings, uint32_t line, bool after) {
  if (findings.empty()) return nullptr;
  for (const StructureFinding &f : findings) {
    if (after ? f.line > line : f.line == line) return &f;
  }
  return after ? &findings.front() : nullptr;
}

}  // namespace tui
