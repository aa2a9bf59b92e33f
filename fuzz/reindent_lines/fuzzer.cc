// ReindentLines (Ctrl+I) and SelectStructure (Ctrl+S) through the stand-in on
// arbitrary texts and selections, with the unit and options set by VORKCALL.
// Ctrl+I must change only leading blanks (and drop blank lines when asked);
// Ctrl+S must change no text.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "sim/fox_value.h"
#include "support/hosted_library.h"
#include "support/reindent_invariants.h"

namespace {

using sim::FoxValue;

constexpr int32_t kIndentCharCommand = 11;
constexpr int32_t kIndentStepCommand = 12;
constexpr int32_t kOptionCommands[] = {33, 34, 35, 37};  // proc bodies, case lines, drop blanks, func bodies
constexpr int32_t kDropBlankLinesCommand = 35;
constexpr uint8_t kMaxStep = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  vork_fuzz::HostedLibrary library;
  bool drop = false;
  for (int32_t command : kOptionCommands) {
    const bool on = input.ConsumeBool();
    library.VorkCall({FoxValue::Int(command), FoxValue::Bool(on)});
    if (command == kDropBlankLinesCommand) drop = on;
  }
  const char fill = input.ConsumeBool() ? ' ' : '\t';
  library.VorkCall({FoxValue::Int(kIndentCharCommand), FoxValue::Int(fill)});
  library.VorkCall({FoxValue::Int(kIndentStepCommand), FoxValue::Int(input.ConsumeIntegralInRange<uint8_t>(0, kMaxStep))});
  const uint32_t anchor = input.ConsumeIntegral<uint32_t>();
  const uint32_t cursor = input.ConsumeIntegral<uint32_t>();
  const bool selectStructure = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();

  sim::Host &host = library.host();
  const WindowHandle w = host.OpenWindow("F.PRG", text);
  host.DeliverKeys();  // the activation
  sim::EditorWindow *window = host.Window(w);
  vork_fuzz::Require(window != nullptr, "the window is open");
  const uint32_t length = window->Length();
  window->Select(anchor % (length + 1), cursor % (length + 1));

  library.Type(selectStructure ? "{CTRL+S}" : "{CTRL+I}");
  window = host.Window(w);
  vork_fuzz::Require(window != nullptr, "the window stays open");
  const std::string after = window->Text();
  if (selectStructure) {
    vork_fuzz::Require(after == text, "Ctrl+S changes no text");
  } else {
    const std::string fault = vork_fuzz::ReindentationFault(text, after, drop);
    vork_fuzz::Require(fault.empty(), fault);
  }
  vork_fuzz::Require(window->cursor() <= window->Length(), "the cursor within the text");
  return 0;
}
