/*
 * Holds the table of options that BatchRows appends after a command's own rows. Each row's
 * function writes straight into the BatchOptions it is handed and returns an empty string, or the
 * message to show when the value is refused. Rows are applied in command-line order, so for the
 * single-valued ones the last given stands.
 */
#include "batch_options.h"

#include <charconv>

namespace {

constexpr unsigned kMaxJobs = 1024;

// Appends rather than replaces, so a repeated option builds up its list in the order given. An
// empty glob is refused and leaves the list as it was.
std::string NonEmpty(std::string_view value, std::string_view spelled, std::vector<std::string> &into) {
  if (value.empty()) return BadValue(value, spelled);
  into.emplace_back(value);
  return {};
}

// The options both commands have, one row each.
const OptionRow<BatchOptions> kShared[] = {
    {"dos", 0, nullptr, "drive the DOS deliverable (the default)",
     [](BatchOptions &o, std::string_view, std::string_view) {
       // Shares its field with --win: after "--win --dos" the deliverable is Dos.
       o.deliverable = drive::Deliverable::Dos;
       return std::string();
     }},
    {"win", 0, nullptr, "drive the Windows deliverable",
     [](BatchOptions &o, std::string_view, std::string_view) {
       o.deliverable = drive::Deliverable::Win;
       return std::string();
     }},
    {"jobs", 'j', "N", "N files at a time (default: one a core); the output is the same",
     [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       unsigned jobs = 0;
       const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), jobs);
       // The whole value must be a number: "4x" stops before the x, "-1" and an empty value fail
       // to parse, and a number too large for unsigned sets error. Only then is the range checked,
       // so o.jobs is never set to 0.
       if (error != std::errc() || end != v.data() + v.size() || jobs < 1 || jobs > kMaxJobs)
         return "'" + std::string(spelled) + "' needs a number from 1 to " + std::to_string(kMaxJobs);
       o.jobs = jobs;
       return std::string();
     }},
    {"recursive", 'R', nullptr,
     "a DIR stands for the .prg files under it (any letter case),\n"
     "hidden folders and what git ignores left out",
     [](BatchOptions &o, std::string_view, std::string_view) {
       o.fileSet.recursive = true;
       return std::string();
     }},
    {"no-ignore", 0, nullptr, "in a DIR, take hidden folders and what git ignores too",
     [](BatchOptions &o, std::string_view, std::string_view) {
       o.fileSet.everything = true;
       return std::string();
     }},
    {"include", 0, "GLOB", "in a DIR, take the files matching GLOB instead (repeatable)",
     [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       return NonEmpty(v, spelled, o.fileSet.includes);
     }},
    {"exclude", 0, "GLOB", "in a DIR, leave out files and folders matching GLOB (repeatable)",
     [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       return NonEmpty(v, spelled, o.fileSet.excludes);
     }},
    {"stdin-filename", 0, "NAME", "the name of standard input in the output, messages and\nconfiguration",
     [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       // A name that is set is therefore never empty; an unset one stays nullopt.
       if (v.empty()) return BadValue(v, spelled);
       o.stdinName = std::string(v);
       return std::string();
     }},
};

}  // namespace

std::span<const OptionRow<BatchOptions>> SharedBatchOptions() { return kShared; }
