#include "reindent_driver.h"

#include <utility>

#include "host.h"
#include "script_library_path.h"

namespace sim {

namespace {

constexpr KeyCode kReindentKey = 0x2009;  // Ctrl+I, the library's default binding

// VORKCALL command numbers of the settings the options map to.
enum : int32_t {
  kCallIndentChar = 11,
  kCallIndentStep = 12,
  kCallProcBodies = 33,
  kCallCaseLines = 34,
  kCallDropBlankLines = 35,
  kCallFuncBodies = 37,
};

// Ctrl+I leaves alone the line holding the end of the text, so a last line
// without a line end is given one for the run and has it taken off again.
std::string_view MissingLineEnd(std::string_view text) {
  if (text.empty() || text.back() == '\n') return {};
  const size_t lastEnd = text.rfind('\n');
  const bool lfOnly = lastEnd != std::string_view::npos && (lastEnd == 0 || text[lastEnd - 1] != '\r');
  return lfOnly ? "\n" : "\r\n";
}

bool BlankOnly(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

ReindentDriver::ReindentDriver() : host_(std::make_unique<Host>()) {}

ReindentDriver::~ReindentDriver() = default;

bool ReindentDriver::Start(const ReindentOptions &options, std::string &error) {
  options_ = options;
  const bool win = options.deliverable == Deliverable::Win;
  const std::string path = LibraryDirectory() + "/" + std::string(win ? kWinModuleFile : kDosModuleFile);
  std::string why;
  if (!host_->LoadLibrary(path, &why)) {
    error = "cannot load the library '" + path + "': " + why;
    return false;
  }
  const auto call = [&](std::string_view name, std::initializer_list<FoxValue> arguments) {
    const CallResult result = host_->Call(name, arguments);
    if (!result.called) error = "the library refused " + std::string(name) + ": " + result.error;
    return result.called;
  };
  bool ok = call("VORKON", {});
  if (options.fill) ok = ok && call("VORKCALL", {FoxValue::Int(kCallIndentChar), FoxValue::Int(*options.fill)});
  if (options.step) ok = ok && call("VORKCALL", {FoxValue::Int(kCallIndentStep), FoxValue::Int(*options.step)});
  const std::pair<bool, int32_t> switches[] = {{options.procBodies, kCallProcBodies},
                                               {options.caseLines, kCallCaseLines},
                                               {options.dropBlank, kCallDropBlankLines},
                                               {options.funcBodies, kCallFuncBodies}};
  for (const auto &[on, command] : switches) {
    if (on) ok = ok && call("VORKCALL", {FoxValue::Int(command), FoxValue::Bool(true)});
  }
  host_->SetKeySource([this](bool) -> std::optional<KeyCode> {
    // Asked between chunks: a moment to tell how far the run has got.
    if (const EditorWindow *w = host_->FrontWindow(); progress_ && w && w->Length() > 0)
      progress_(static_cast<double>(w->cursor()) / static_cast<double>(w->Length()));
    return std::nullopt;
  });
  return ok;
}

std::string ReindentDriver::ReindentWindow(const std::string &windowName, std::string_view text) {
  const WindowHandle w = host_->OpenWindow(windowName, text);
  host_->PressKey(kReindentKey);
  std::string result = host_->Window(w)->Text();
  host_->CloseWindow(w);
  return result;
}

std::string ReindentDriver::ReindentText(const std::string &windowName, std::string_view text) {
  const std::string_view added = MissingLineEnd(text);
  std::string result = ReindentWindow(windowName, std::string(text) + std::string(added));
  std::string_view lastLine = text.substr(text.rfind('\n') + 1);
  // A CR the text ends with is part of the added line end for the engine.
  if (added == "\n" && lastLine.ends_with('\r')) lastLine.remove_suffix(1);
  // A blank last line that was dropped took the added line end with it.
  const bool lastDropped = options_.dropBlank && BlankOnly(lastLine);
  if (!added.empty() && !lastDropped && result.ends_with(added)) result.resize(result.size() - added.size());
  return result;
}

}  // namespace sim
