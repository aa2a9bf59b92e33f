#include "batch_options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace batch_options_detail {
namespace {

constexpr unsigned kMaxJobs = 1024;
// getopt_long's code for an option without a letter: this plus its row.
constexpr int kFirstLongOnly = 256;

std::string NonEmpty(std::string_view value, std::string_view spelled, std::vector<std::string> &into) {
  if (value.empty()) return BadValue(value, spelled);
  into.emplace_back(value);
  return {};
}

// The options both commands have, one row each.
const BatchOption<BatchOptions> kShared[] = {
    {"dos", 0, false, [](BatchOptions &o, std::string_view, std::string_view) {
       o.deliverable = sim::Deliverable::Dos;
       return std::string();
     }},
    {"win", 0, false, [](BatchOptions &o, std::string_view, std::string_view) {
       o.deliverable = sim::Deliverable::Win;
       return std::string();
     }},
    {"jobs", 'j', true, [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       unsigned jobs = 0;
       const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), jobs);
       if (error != std::errc() || end != v.data() + v.size() || jobs < 1 || jobs > kMaxJobs)
         return "'" + std::string(spelled) + "' needs a number from 1 to " + std::to_string(kMaxJobs);
       o.jobs = jobs;
       return std::string();
     }},
    {"recursive", 'R', false, [](BatchOptions &o, std::string_view, std::string_view) {
       o.fileSet.recursive = true;
       return std::string();
     }},
    {"include", 0, true, [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       return NonEmpty(v, spelled, o.fileSet.includes);
     }},
    {"exclude", 0, true, [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       return NonEmpty(v, spelled, o.fileSet.excludes);
     }},
    {"stdin-filename", 0, true, [](BatchOptions &o, std::string_view v, std::string_view spelled) {
       if (v.empty()) return BadValue(v, spelled);
       o.stdinName = std::string(v);
       return std::string();
     }},
    {"help", 'h', false, [](BatchOptions &o, std::string_view, std::string_view) {
       o.help = true;
       return std::string();
     }},
};

// The option an argument names, up to a '=' and its value.
std::string_view NameIn(std::string_view argument) { return argument.substr(0, argument.find('=')); }

}  // namespace

bool Parse(std::string_view command, int argc, char **argv, std::span<const BoundOption> own, BatchOptions &common) {
  std::vector<BoundOption> rows;
  for (const BatchOption<BatchOptions> &row : kShared) {
    rows.push_back({row.name, row.letter, row.takesValue,
                    [&common, apply = row.apply](std::string_view value, std::string_view spelled) {
                      return apply(common, value, spelled);
                    }});
  }
  rows.insert(rows.end(), own.begin(), own.end());
  // '-': files come back in their place (code 1), so nothing is reordered;
  // ':': a missing value is told apart from an unknown option.
  std::string letters = "-:";
  std::vector<option> longs;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BoundOption &row = rows[i];
    const int code = row.letter != 0 ? row.letter : kFirstLongOnly + static_cast<int>(i);
    longs.push_back({row.name, row.takesValue ? required_argument : no_argument, nullptr, code});
    if (row.letter != 0) letters += std::string(1, row.letter) + (row.takesValue ? ":" : "");
  }
  longs.push_back({});
  const auto complain = [command](const std::string &message) {
    std::fprintf(stderr, "vork %.*s: %s\n", static_cast<int>(command.size()), command.data(), message.c_str());
    return false;
  };
  const auto byCode = [&rows](int code) -> const BoundOption * {
    if (code >= kFirstLongOnly) return &rows[static_cast<size_t>(code - kFirstLongOnly)];
    const auto found =
        std::find_if(rows.begin(), rows.end(), [code](const BoundOption &r) { return r.letter == code; });
    return found == rows.end() ? nullptr : &*found;
  };
  // A long option as typed, when it is one of ours in full.
  const auto exact = [&rows](std::string_view typed) {
    return std::any_of(rows.begin(), rows.end(),
                       [typed](const BoundOption &r) { return typed == "--" + std::string(r.name); });
  };
  // getopt takes argv[0] for the program's name: here it is the subcommand's.
  const int count = argc + 1;
  char **const args = argv - 1;
  opterr = 0;
  optind = 0;  // glibc starts afresh, whatever an earlier parse left
  for (;;) {
    int longIndex = -1;
    const int code = getopt_long(count, args, letters.c_str(), longs.data(), &longIndex);
    if (code == -1) break;
    if (code == 1) {
      common.files.emplace_back(optarg);
      continue;
    }
    const BoundOption *row = code == '?' || code == ':' ? nullptr : byCode(code);
    if (code == ':') {
      // Missing values are only found at the end of the line: the option is the last argument.
      const std::string_view typed = args[optind - 1];
      const bool isLong = typed.starts_with("--");
      if (isLong && !exact(NameIn(typed))) return complain("unknown option '" + std::string(NameIn(typed)) + "'");
      const std::string spelled = isLong ? std::string(NameIn(typed)) : "-" + std::string(1, static_cast<char>(optopt));
      return complain("'" + spelled + "' needs a value");
    }
    if (code == '?') {
      const BoundOption *known = optopt != 0 ? byCode(optopt) : nullptr;
      if (optopt != 0 && known == nullptr)
        return complain("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
      // An unknown or shortened long name, or a value given to an option that takes none.
      const std::string_view typed = NameIn(args[optind - 1]);
      if (known != nullptr && exact(typed)) return complain("'" + std::string(typed) + "' takes no value");
      return complain("unknown option '" + std::string(typed) + "'");
    }
    std::string spelled = "-" + std::string(1, row->letter);
    if (longIndex >= 0) {
      // A value of its own argument puts the option one further back.
      const bool separate = row->takesValue && optarg == args[optind - 1];
      const std::string_view typed = NameIn(args[optind - (separate ? 2 : 1)]);
      if (!exact(typed)) return complain("unknown option '" + std::string(typed) + "'");
      spelled = typed;
    }
    const std::string wrong = row->apply(optarg != nullptr ? optarg : "", spelled);
    if (!wrong.empty()) return complain(wrong);
    if (common.help) return true;
  }
  for (; optind < count; ++optind) common.files.emplace_back(args[optind]);
  return true;
}

}  // namespace batch_options_detail

std::string BadValue(std::string_view value, std::string_view spelled) {
  return "bad value '" + std::string(value) + "' for '" + std::string(spelled) + "'";
}
