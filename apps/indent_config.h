// The indentation settings an .editorconfig gives a file, read with the
// EditorConfig library (nearest file first, as EditorConfig defines):
//
//   indent_style   tab | space     the fill character
//   indent_size    N | tab         fill characters per level; with tab style,
//   tab_width      N               N columns a level: indent_size / tab_width TABs
//   vork_case_lines, vork_proc_bodies, vork_func_bodies, vork_drop_blank,
//   vork_keep_text                 true | false
//
// "unset" leaves a key unset. A value that is not valid is a problem named
// with the file and line that gave it.
#pragma once

#include <string>
#include <vector>

#include "drive/indent_settings.h"

struct ConfigOutcome {
  drive::IndentSettings settings;
  std::string problem;  // "FILE:LINE: ..." when the configuration cannot be used
};

// For the file at path (it need not exist: standard input's given name).
ConfigOutcome ReadIndentConfig(const std::string &path);

// The configurations of many files, read on up to jobs processes at once
// (each file's read is a walk up its folders); outcome i is paths[i]'s.
std::vector<ConfigOutcome> ReadIndentConfigs(const std::vector<std::string> &paths, unsigned jobs);
