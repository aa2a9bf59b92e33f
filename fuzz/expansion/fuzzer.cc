// Expansion at the cursor with an arbitrary abbreviation table and window text:
// the table is loaded from a file (VORKCALL 2), the cursor set anywhere, then
// Space or Ctrl+T. Prompt statements are answered with fuzzed answers through
// VORKCALL 44, and may reload the table or change the prompt statement while
// the expansion holds the table.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <string>

#include "sim/fox_value.h"
#include "script/prompt.h"
#include "support/hosted_library.h"

namespace {

using sim::FoxValue;

constexpr int32_t kLoadTableCommand = 2;
constexpr int32_t kExpandOnSpaceCommand = 13;
constexpr int32_t kCaseFollowsCapsLockCommand = 17;
constexpr int32_t kPromptStatementCommand = 42;
constexpr int32_t kHeaderLineCommands[] = {18, 19, 20};  // the version, author and copyright lines
constexpr size_t kMaxTable = 8192;
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxField = 160;
constexpr int kMaxStatements = 64;
constexpr char kTableFile[] = "F.EXP";

enum class Reply : uint8_t { Answer, Escape, ReloadTable, NewStatement, Nothing, kMaxValue = Nothing };

void WriteBytes(const char *name, const std::string &bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string table = input.ConsumeRandomLengthString(kMaxTable);
  const std::string text = input.ConsumeRandomLengthString(kMaxText);
  const std::string statement = input.ConsumeRandomLengthString(kMaxField);
  vork_fuzz::HostedLibrary library(input.ConsumeBool() ? vork_fuzz::Binding::Win : vork_fuzz::Binding::Dos);
  library.PlantFaults(input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>(),
                      input.ConsumeIntegral<int16_t>());
  sim::Host &host = library.host();
  WriteBytes(kTableFile, table);
  library.VorkCall({FoxValue::Int(kLoadTableCommand), FoxValue::Text(kTableFile)});
  library.VorkCall({FoxValue::Int(kExpandOnSpaceCommand), FoxValue::Bool(true)});
  library.VorkCall({FoxValue::Int(kCaseFollowsCapsLockCommand), FoxValue::Bool(input.ConsumeBool())});
  library.VorkCall({FoxValue::Int(kPromptStatementCommand),
                    FoxValue::Text(input.ConsumeBool() ? "DO ASK WITH 0," : statement)});
  host.machine().SetCapsLock(input.ConsumeBool());
  for (const int32_t command : kHeaderLineCommands) {
    if (input.ConsumeBool()) library.VorkCall({FoxValue::Int(command), FoxValue::Text(input.ConsumeRandomLengthString(kMaxField))});
  }

  int statements = 0;
  host.SetStatementExecutor([&](const std::string &) -> int16_t {
    if (++statements > kMaxStatements) return script::kStatementNotRun;
    const std::string answer = input.ConsumeRandomLengthString(kMaxField);
    switch (input.ConsumeEnum<Reply>()) {
      case Reply::Answer:
        library.VorkCall({FoxValue::Int(script::kAnswerCommand), FoxValue::Text(answer), FoxValue::Int(13)});
        break;
      case Reply::Escape:
        library.VorkCall({FoxValue::Int(script::kAnswerCommand), FoxValue::Text(answer),
                          FoxValue::Int(script::kPromptEscapeKey)});
        break;
      case Reply::ReloadTable:
        WriteBytes(kTableFile, answer);
        library.VorkCall({FoxValue::Int(kLoadTableCommand), FoxValue::Text(kTableFile)});
        break;
      case Reply::NewStatement:
        library.VorkCall({FoxValue::Int(kPromptStatementCommand), FoxValue::Text(answer)});
        break;
      case Reply::Nothing:
        break;
    }
    return script::kStatementRun;
  });

  const WindowHandle w = host.OpenWindow("F.PRG", text);
  host.DeliverKeys();
  sim::EditorWindow *window = host.Window(w);
  window->MoveCursor(input.ConsumeIntegralInRange<uint32_t>(0, window->Length()));
  // Type the word when the text does not end in one, so the lookup runs.
  if (input.ConsumeBool()) library.Type(input.ConsumeBool() ? "ife" : "hdr");
  library.Type(input.ConsumeBool() ? " " : "{CTRL+T}");
  window = host.Window(w);
  vork_fuzz::Require(window != nullptr, "the window stays open");
  vork_fuzz::Require(window->cursor() <= window->Length(), "the cursor within the text");
  host.SetStatementExecutor({});
  return 0;
}
