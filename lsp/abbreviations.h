// Abbreviations: the abbreviation file given to the library, and each entry
// expanded by the library itself (Ctrl+T) for the editor's completion list.
//
// The library loads the file by a short name in its current folder (the
// server's scratch folder), so the file is linked there; it is loaded again
// when it changes on disk. The entries offered are the abbreviations the file
// lists; what each becomes is the library's expansion in a scratch window,
// with every prompt answered by a marker the snippet turns into a placeholder
// (a prompt the library asks once and uses twice gives one marker twice).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/host.h"
#include "sim/user_file.h"

namespace lsp {

// One expansion as the library made it.
struct Expansion {
  std::string text;                  // the bytes inserted, prompt answers as markers
  size_t cursor = 0;                 // where the library left the cursor, in text
  std::vector<std::string> prompts;  // by marker number (from 1)
  bool tookRest = false;             // the rest of the line went into the text
};

// A prompt's answer in an expansion: kMarkerStart, its number, kMarkerEnd.
inline constexpr char kMarkerStart = '\x01';
inline constexpr char kMarkerEnd = '\x02';

class Abbreviations {
 public:
  // Loads the file into the library unless it is loaded and unchanged; false
  // with the reason when it does not load (the library then has none).
  bool Load(sim::Host &host, const std::string &path, std::string &problem);
  // The abbreviations the loaded file lists, in file order, each once.
  const std::vector<std::string> &names() const { return names_; }
  // The library's expansion of an abbreviation typed on a line before rest, in
  // a window named windowName; none when the library expands nothing.
  std::optional<Expansion> Expand(sim::Host &host, const std::string &windowName, const std::string &name,
                                  const std::string &rest);

 private:
  std::string path_;
  sim::FileStamp stamp_;
  std::vector<std::string> names_;
  // Expansions at a line's end that do not change: all but headers.
  std::map<std::string, std::optional<Expansion>> plain_;
};

}  // namespace lsp
