// The options vork indent and vork procs share (the deliverable, the jobs, the
// file set, the name of standard input), once; each command adds a table of
// its own, and both are read and shown as command_line.h reads and shows them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "command_line.h"
#include "drive/library_start.h"
#include "file_set.h"

struct BatchOptions {
  drive::Deliverable deliverable = drive::Deliverable::Dos;
  std::optional<unsigned> jobs;  // none: one a core
  FileSetRules fileSet;
  std::optional<std::string> stdinName;  // what "-" goes by
  std::vector<std::string> files;        // as given; "-" is standard input
};

inline constexpr std::string_view kStdinName = "-";


std::span<const OptionRow<BatchOptions>> SharedBatchOptions();

// The command's own rows bound to options, then the shared ones.
template <class Options>
std::vector<BoundOption> BatchRows(std::span<const OptionRow<Options>> own, Options &options) {
  static_assert(std::is_base_of_v<BatchOptions, Options>);
  std::vector<BoundOption> rows;
  BindOptions(own, options, rows);
  BindOptions(SharedBatchOptions(), static_cast<BatchOptions &>(options), rows);
  return rows;
}
