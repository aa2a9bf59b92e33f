// The abbreviation file load (VORKCALL 2) on arbitrary file bytes, a load over
// a loaded table, and a lookup in what was loaded.
#include <string>
#include <fstream>

#include "library_state.h"
#include "sim/fox_value.h"
#include "support/hosted_library.h"

namespace {

using sim::FoxValue;

constexpr int32_t kLoadTableCommand = 2;
constexpr char kTableFile[] = "F.EXP";

void LoadAndCheck(vork_fuzz::HostedLibrary &library) {
  library.VorkCall({FoxValue::Int(kLoadTableCommand), FoxValue::Text(kTableFile)});
  const AbbrevState &abbrev = gLibrary.abbrev;
  if (abbrev.tableHandle == 0) return;
  sim::HandleTable &memory = library.host().memory();
  vork_fuzz::Require(memory.IsLive(abbrev.tableHandle), "the table's block is live");
  vork_fuzz::Require(abbrev.tableSize <= memory.SizeOf(abbrev.tableHandle), "the table within its block");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  vork_fuzz::HostedLibrary library;
  std::ofstream(kTableFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  LoadAndCheck(library);
  LoadAndCheck(library);
  const WindowHandle w = library.host().OpenWindow("F.PRG", "x = 1\r\n");
  library.host().DeliverKeys();
  library.Type("ife{CTRL+T}dup{CTRL+T}");
  vork_fuzz::Require(library.host().Window(w) != nullptr, "the window stays open");
  return 0;
}
