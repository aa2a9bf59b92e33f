/*
 * Turns the "vork" section of the editor's configuration into a Settings value, one key at a time.
 * ReadSettings looks each key up in a table whose rows pair a key with a function that checks the
 * value and stores it. Those functions answer false without touching the settings, and
 * ReadSettings turns that into a line in problems, so one bad key does not hold up the others.
 * Keys that are absent are not visited, which lets the same call serve the first reading and later
 * changes.
 */
#include "settings.h"

#include <nlohmann/json.hpp>

#include "code_page.h"

namespace lsp {
namespace {

constexpr int kMaxByteSetting = 255;
constexpr int kCharTab = 9;
constexpr int kCharSpace = 32;

using nlohmann::json;

// Only JSON integers from 0 to 255 pass: -1, 256 and 4.0 give nothing. The value is read as long
// long so that the range is checked before it is narrowed to int.
std::optional<int> ByteValue(const json &value) {
  if (value.is_number_integer()) {
    const auto n = value.get<long long>();
    if (n >= 0 && n <= kMaxByteSetting) return static_cast<int>(n);
  }
  return std::nullopt;
}

std::optional<int> FillValue(const json &value) {
  if (!value.is_string()) return ByteValue(value);
  const std::string text = value.get<std::string>();
  if (text == "tab") return kCharTab;
  if (text == "space") return kCharSpace;
  // A code written as text: "9", "0x20".
  try {
    size_t used = 0;
    // Base 0 lets the prefix choose the base: "0x20" is 32 and "010" is 8. stoi stops at the first
    // character it cannot use, so used must equal the length: "9x" is refused. Text with no
    // number, or one too big for int, throws and ends as no value.
    const int n = std::stoi(text, &used, 0);
    if (used == text.size() && n >= 0 && n <= kMaxByteSetting) return n;
  } catch (const std::exception &) {
  }
  return std::nullopt;
}

// One row per setting: its key and how a value is taken into the settings;
// false for a value of the wrong kind.
struct SettingRow {
  // A plain function pointer, so a row's function can capture nothing; the templates below get
  // their field as a template argument instead.
  const char *key;
  bool (*take)(const json &value, Settings &settings);
};

// null unsets a switch, so the file's .editorconfig or the default applies.
template <std::optional<bool> drive::IndentSettings::*Field>
bool TakeSwitch(const json &value, Settings &settings) {
  if (value.is_null()) (settings.indent.*Field).reset();
  else if (value.is_boolean()) settings.indent.*Field = value.get<bool>();
  else return false;
  return true;
}

template <std::optional<int> drive::IndentSettings::*Field, std::optional<int> (*Read)(const json &)>
bool TakeNumber(const json &value, Settings &settings) {
  // An empty n means either null or a bad value; the next line tells them apart, so that only null
  // clears the field.
  const std::optional<int> n = value.is_null() ? std::nullopt : Read(value);
  if (!n && !value.is_null()) return false;
  settings.indent.*Field = n;
  return true;
}

template <std::string Settings::*Field>
bool TakeText(const json &value, Settings &settings) {
  if (!value.is_string() && !value.is_null()) return false;
  settings.*Field = value.is_null() ? "" : value.get<std::string>();
  return true;
}

template <bool DiagnosticSettings::*Field>
bool TakeDiagnostic(const json &value, Settings &settings) {
  if (!value.is_boolean() && !value.is_null()) return false;
  // For null the default is read from a fresh DiagnosticSettings, so it is written only in the
  // struct.
  settings.diagnostics.*Field = value.is_null() ? DiagnosticSettings{}.*Field : value.get<bool>();
  return true;
}
// A key of the editor's own in the section (how it starts the server, its
// protocol trace): taken, and nothing for the server to do.
bool TakeClientsOwn(const json &, Settings &) { return true; }

// A key without a row here is reported as unknown, so a new setting needs its row as well as its
// field.
const SettingRow kSettingRows[] = {
    {"path", TakeClientsOwn},
    {"trace", TakeClientsOwn},
    {"indentStep", TakeNumber<&drive::IndentSettings::step, ByteValue>},
    {"indentChar", TakeNumber<&drive::IndentSettings::fill, FillValue>},
    {"caseLines", TakeSwitch<&drive::IndentSettings::caseLines>},
    {"procBodies", TakeSwitch<&drive::IndentSettings::procBodies>},
    {"funcBodies", TakeSwitch<&drive::IndentSettings::funcBodies>},
    {"dropBlank", TakeSwitch<&drive::IndentSettings::dropBlank>},
    {"keepText", TakeSwitch<&drive::IndentSettings::keepText>},
    {"diagnoseUnclosed", TakeDiagnostic<&DiagnosticSettings::unclosed>},
    {"diagnoseStrayClosers", TakeDiagnostic<&DiagnosticSettings::strayClosers>},
    {"diagnoseShortForms", TakeDiagnostic<&DiagnosticSettings::shortForms>},
    {"diagnoseLongLines", TakeDiagnostic<&DiagnosticSettings::longLines>},
    {"abbreviationFile", TakeText<&Settings::abbreviationFile>},
    {"headerVersion", TakeText<&Settings::headerVersion>},
    {"headerAuthor", TakeText<&Settings::headerAuthor>},
    {"headerCopyright", TakeText<&Settings::headerCopyright>},
    {"codePage",
     [](const json &v, Settings &s) {
       if (v.is_null()) {
         s.codePage.reset();
         return true;
       }
       if (!v.is_number_integer()) return false;
       const auto n = v.get<long long>();
       if (n != kCodePageDos && n != kCodePageDosLatin && n != kCodePageWindows) return false;
       s.codePage = static_cast<int>(n);
       return true;
     }},
    {"build",
     [](const json &v, Settings &s) {
       // The match is exact, so "DOS" is a bad value. The build has no unset state: null is
       // accepted and changes nothing.
       if (v == "dos") s.build = Build::Dos;
       else if (v == "win") s.build = Build::Win;
       else return v.is_null();
       return true;
     }},
};

}  // namespace

// A code page given in the settings wins over the build's, and stays when the build changes.
int Settings::CodePageNumber() const {
  if (codePage) return *codePage;
  return build == Build::Win ? kCodePageWindows : kCodePageDos;
}

void ReadSettings(const json &vork, Settings &settings, std::vector<std::string> &problems) {
  if (vork.is_null()) return;
  if (!vork.is_object()) {
    problems.push_back("the settings \"vork\" are not an object");
    return;
  }
  for (const auto &[key, value] : vork.items()) {
    const SettingRow *row = nullptr;
    for (const SettingRow &r : kSettingRows) {
      if (key == r.key) row = &r;
    }
    if (!row) {
      problems.push_back("unknown setting \"vork." + key + "\"");
    } else if (!row->take(value, settings)) {
      // For example, an indentStep of 300 gives: bad value 300 for "vork.indentStep".
      problems.push_back("bad value " + value.dump() + " for \"vork." + key + "\"");
    }
  }
}

}  // namespace lsp
