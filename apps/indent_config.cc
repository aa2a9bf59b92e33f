#include "indent_config.h"

#include <editorconfig/editorconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "sim/user_file.h"

#include "ordered_runner.h"
#include "worker_roles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char *kConfigFileName = ".editorconfig";
constexpr std::string_view kUnset = "unset";
constexpr int kCharTab = 9;
constexpr int kCharSpace = 32;
constexpr long kMaxStep = 255;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<long> Number(const std::string &value, long least) {
  if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != value.npos) return std::nullopt;
  const long n = std::strtol(value.c_str(), nullptr, 10);
  if (n < least || n > kMaxStep) return std::nullopt;
  return n;
}

// One line of an .editorconfig as "name = value", both lower case; false for
// a section, comment or blank line.
bool NameAndValue(std::string_view line, std::string &name, std::string &value) {
  const std::string_view text = Trimmed(line);
  const size_t equals = text.find_first_of("=:");
  if (text.starts_with('[') || equals == text.npos) return false;
  name = Lower(Trimmed(text.substr(0, equals)));
  value = Lower(Trimmed(text.substr(equals + 1)));
  return true;
}

bool SaysRoot(std::string_view bytes) {
  std::string name, value;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, end - start);
    if (Trimmed(line).starts_with('[')) return false;  // past the preamble
    if (NameAndValue(line, name, value) && name == "root") return value == "true";
    start = end + 1;
  }
  return false;
}

// The .editorconfig files that configure file, nearest first, each read
// whole, up to one that says root = true; visit returns false to stop. Files
// that cannot be read come too (ReadResult::ok() false), folders named
// .editorconfig do not.
using ConfigVisit = std::function<bool(const fs::path &config, const sim::ReadResult &read)>;
void ForEachConfigFile(const fs::path &file, const ConfigVisit &visit) {
  for (fs::path folder = file.parent_path();; folder = folder.parent_path()) {
    const fs::path config = folder / kConfigFileName;
    const sim::ReadResult read = sim::ReadUserFile(config.string());
    const bool none =
        read.fault == sim::Fault::Missing || (read.fault == sim::Fault::NotRegular && fs::is_directory(config));
    if (!none && (!visit(config, read) || (read.ok() && SaysRoot(read.bytes)))) break;
    if (folder == folder.parent_path()) break;
  }
}

// The .editorconfig files above a folder, as the library would meet them:
// whether there are any, and the first it could not read whole. The library
// opens each file as it finds it: a FIFO would stall it, a device feed it
// without end, and one it may not read it passes over, so the files would be
// re-indented as if it said nothing.
struct FolderConfigs {
  bool any = false;
  std::optional<std::string> unreadable;
};

FolderConfigs ConfigsAbove(const fs::path &file) {
  FolderConfigs found;
  ForEachConfigFile(file, [&](const fs::path &config, const sim::ReadResult &read) {
    found.any = true;
    if (!read.ok()) found.unreadable = "cannot read '" + config.string() + "': " + read.reason;
    return read.ok();
  });
  return found;
}

// The line of the nearest .editorconfig that sets key to value: the library
// tells the values, not where they came from. None when no file sets it: the
// library derived it from another key (tab_width from indent_size).
std::optional<std::string> WhereSet(const fs::path &file, const std::string &key, const std::string &value) {
  std::optional<std::string> where;
  ForEachConfigFile(file, [&](const fs::path &config, const sim::ReadResult &read) {
    std::string name, given;
    size_t number = 0, found = 0;
    for (size_t start = 0; start < read.bytes.size(); ++number) {
      const size_t end = std::min(read.bytes.find('\n', start), read.bytes.size());
      if (NameAndValue(std::string_view(read.bytes).substr(start, end - start), name, given) && name == key &&
          given == value)
        found = number + 1;
      start = end + 1;
    }
    if (found) where = config.string() + ":" + std::to_string(found);
    return !found;
  });
  return where;
}

// Fewer files than this a process are read in one: starting it costs more.
constexpr size_t kConfigsPerWorker = 64;

struct Switch {
  const char *key;
  drive::IndentSettingField<bool> field;
};
constexpr Switch kSwitches[] = {{"vork_case_lines", &drive::IndentSettings::caseLines},
                                {"vork_proc_bodies", &drive::IndentSettings::procBodies},
                                {"vork_func_bodies", &drive::IndentSettings::funcBodies},
                                {"vork_drop_blank", &drive::IndentSettings::dropBlank},
                                {"vork_keep_text", &drive::IndentSettings::keepText}};
constexpr drive::IndentSettingField<int> kNumbers[] = {&drive::IndentSettings::fill, &drive::IndentSettings::step};

// The settings as a worker sends them: each value, -1 when unset.
template <typename T>
void PackField(std::string &packed, const std::optional<T> &field) {
  const int value = field ? static_cast<int>(*field) : -1;
  packed.append(reinterpret_cast<const char *>(&value), sizeof value);
}

template <typename T>
void UnpackField(std::string_view &packed, std::optional<T> &field) {
  int value = -1;
  if (packed.size() >= sizeof value) std::memcpy(&value, packed.data(), sizeof value);
  packed.remove_prefix(std::min(packed.size(), sizeof value));
  if (value >= 0) field = static_cast<T>(value);
}

std::string Packed(const drive::IndentSettings &settings) {
  std::string packed;
  for (auto field : kNumbers) PackField(packed, settings.*field);
  for (const Switch &sw : kSwitches) PackField(packed, settings.*sw.field);
  return packed;
}

drive::IndentSettings Unpacked(std::string_view packed) {
  drive::IndentSettings settings;
  for (auto field : kNumbers) UnpackField(packed, settings.*field);
  for (const Switch &sw : kSwitches) UnpackField(packed, settings.*sw.field);
  return settings;
}

using Handle = std::unique_ptr<std::remove_pointer_t<editorconfig_handle>, int (*)(editorconfig_handle)>;

// With folders, the configurations of the folders met so far.
ConfigOutcome ReadConfig(const std::string &path, std::map<fs::path, FolderConfigs> *folders) {
  ConfigOutcome outcome;
  std::error_code error;
  const fs::path file = fs::absolute(path, error);
  if (error) return outcome;
  FolderConfigs above;
  if (!folders) {
    above = ConfigsAbove(file);
  } else if (const auto known = folders->find(file.parent_path()); known != folders->end()) {
    above = known->second;
  } else {
    above = (*folders)[file.parent_path()] = ConfigsAbove(file);
  }
  if (above.unreadable) {
    outcome.problem = std::move(*above.unreadable);
    return outcome;
  }
  if (!above.any) return outcome;
  Handle handle(editorconfig_handle_init(), editorconfig_handle_destroy);
  if (!handle) return outcome;
  const int parsed = editorconfig_parse(file.string().c_str(), handle.get());
  if (parsed != 0) {
    const char *where = editorconfig_handle_get_err_file(handle.get());
    outcome.problem = parsed > 0 ? std::string(where ? where : kConfigFileName) + ":" + std::to_string(parsed) +
                                       ": not a valid EditorConfig line"
                                 : file.string() + ": " + editorconfig_get_error_msg(parsed);
    return outcome;
  }
  std::map<std::string, std::string> values;
  for (int i = 0, n = editorconfig_handle_get_name_value_count(handle.get()); i < n; ++i) {
    const char *name = nullptr, *value = nullptr;
    editorconfig_handle_get_name_value(handle.get(), i, &name, &value);
    if (name && value && Lower(value) != kUnset) values[Lower(name)] = Lower(value);
  }
  const auto bad = [&](const std::string &key, const char *expected) {
    outcome.problem = WhereSet(file, key, values[key]).value_or(file.string()) + ": bad value '" + values[key] +
                      "' for '" + key + "' (" + expected + ")";
    return outcome;
  };
  drive::IndentSettings &s = outcome.settings;
  std::optional<long> size, width;
  bool tabStyle = false;
  if (values.count("indent_style")) {
    const std::string &style = values["indent_style"];
    if (style != "tab" && style != "space") return bad("indent_style", "tab or space");
    tabStyle = style == "tab";
    s.fill = tabStyle ? kCharTab : kCharSpace;
  }
  if (values.count("indent_size") && values["indent_size"] != "tab" && !(size = Number(values["indent_size"], 0)))
    return bad("indent_size", "0 to 255 or tab");
  // A tab_width no file sets is the library's copy of indent_size, which may
  // be 0: no fault of the user's.
  if (values.count("tab_width") && !(width = Number(values["tab_width"], 1)) &&
      WhereSet(file, "tab_width", values["tab_width"]))
    return bad("tab_width", "1 to 255");
  if (tabStyle) {
    // A level is indent_size columns, a TAB tab_width of them.
    if (size && (*size == 0 || width)) s.step = static_cast<int>(*size == 0 ? 0 : std::max(1L, *size / *width));
  } else if (size || width) {
    s.step = static_cast<int>(size ? *size : *width);
  }
  for (const Switch &sw : kSwitches) {
    if (!values.count(sw.key)) continue;
    const std::string &value = values[sw.key];
    if (value != "true" && value != "false") return bad(sw.key, "true or false");
    s.*sw.field = value == "true";
  }
  return outcome;
}

// One file's configuration as a worker sends it.
TaskResult ConfigTask(const std::string &path, std::map<fs::path, FolderConfigs> &folders) {
  ConfigOutcome outcome = ReadConfig(path, &folders);
  TaskResult r;
  r.out = Packed(outcome.settings);
  r.err = std::move(outcome.problem);
  return r;
}

}  // namespace

ConfigOutcome ReadIndentConfig(const std::string &path) { return ReadConfig(path, nullptr); }

std::vector<ConfigOutcome> ReadIndentConfigs(const std::vector<std::string> &paths, unsigned jobs) {
  std::vector<ConfigOutcome> outcomes(paths.size());
  // Each process learns each folder's configuration files once: the files
  // come folder by folder.
  std::map<fs::path, FolderConfigs> folders;
  OrderedTasks tasks;
  tasks.count = paths.size();
  tasks.describe = [&](size_t i) { return paths[i]; };
  tasks.run = [&](size_t, std::string_view path) { return ConfigTask(std::string(path), folders); };
  tasks.workerArguments = {std::string(kIndentConfigRole)};
  tasks.take = [&](size_t i, TaskResult &r) {
    outcomes[i] = {Unpacked(r.Output()), std::move(r.err)};
    return true;
  };
  tasks.lost = [&](size_t i, const os::WorkerEnd &end) {
    TaskResult r;
    r.err = paths[i] + ": cannot read its configuration: " + WorkerEnd(end);
    return r;
  };
  RunInOrder(tasks, static_cast<unsigned>(std::min<size_t>(jobs, paths.size() / kConfigsPerWorker)));
  return outcomes;
}

int IndentConfigWorker(os::WorkerPipes pipes, int, char **) {
  std::map<fs::path, FolderConfigs> folders;
  return ServeTasks([&](size_t, std::string_view path) { return ConfigTask(std::string(path), folders); }, pipes);
}
