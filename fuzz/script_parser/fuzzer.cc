// The script parser of `vork run`: every line of the input through the
// statement parser, the key-text splitter and the clock reader.
#include <string>
#include <string_view>
#include <vector>

#include "sim/key_labels.h"
#include "script/statement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view script(reinterpret_cast<const char *>(data), size);
  size_t pos = 0;
  while (pos <= script.size()) {
    size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(pos, end - pos);
    script::ScriptStatement statement;
    std::string error;
    script::ParseStatement(line, &statement, &error);
    std::vector<KeyCode> keys;
    sim::ParseKeyText(line, &keys, &error);
    LocalDateTime clock;
    script::ParseClock(line, &clock);
    pos = end + 1;
  }
  return 0;
}
