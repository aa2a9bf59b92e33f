// The output forms of `vork procs`, one row each in kProcsFormats:
//   text   FILE:LINE: name, "()" after a function (compilers' and grep's form,
//          which Vim's quickfix reads)
//   ctags  a tags file as tags(5) describes it, sorted by name, with the
//          kind (p or f) and line fields
//   etags  an Emacs TAGS file, a section per file
//   json   one object a line: file, line, name, kind
// Each form turns one file's definitions into bytes on their own, so files can
// be done apart and their outputs joined in command-line order; a form that
// needs the whole set (the sorted tags file) finishes the joined bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/procedure_scan.h"

struct ScannedFile {
  std::string_view name;   // as the output names it (tag_file_names.h)
  std::string_view bytes;  // the file's bytes as read
  const std::vector<drive::ProcedureDefinition> &definitions;
};

struct ProcsFormat {
  std::string_view name;
  std::string (*file)(const ScannedFile &scanned);
  // Turns the joined outputs of all files into the whole output; null: they are it.
  std::string (*finish)(std::string joined);
  // Its readers take file names from the output file's folder (tag_file_names.h).
  bool namesFromItsFolder;
};

extern const ProcsFormat kProcsFormats[4];

// The row named name; null when there is none.
const ProcsFormat *FindProcsFormat(std::string_view name);
