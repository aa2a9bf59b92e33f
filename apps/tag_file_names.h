// The file names a tags file holds. Vim and Emacs take a relative name in a
// tags file from the tags file's own folder, so a tags file written into
// another folder names its files from there; written in the current folder
// (or to standard output) it keeps them as given on the command line.
#pragma once

#include <filesystem>
#include <string>

class TagFileNames {
 public:
  // output: the tags file's path; empty: standard output.
  explicit TagFileNames(const std::string &output);

  // file as the tags file names it.
  std::string For(const std::string &file) const;

 private:
  std::filesystem::path folder_;  // canonical; empty: names stay as given
};
