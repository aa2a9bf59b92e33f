// The abbreviation file load (VORKCALL 2) on arbitrary file bytes, a load over
// a loaded table, and a lookup in what was loaded; a memory request or a file
// operation may fail or come up short.
#include <string>
#include <fstream>

#include "library_state.h"
#include "sim/fox_value.h"
#include "support/hosted_library.h"

using namespace vorkdemo;

namespace {

using sim::FoxValue;

constexpr int32_t kLoadTableCommand = 2;
constexpr char kTableFile[] = "F.EXP";
// The first bytes: the memory request and the file operation to fail, and a
// 16-bit answer for that operation (negative: it fails).
constexpr size_t kPlanBytes = 4;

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
  if (size < kPlanBytes) return 0;
  vork_fuzz::HostedLibrary library;
  std::ofstream(kTableFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data + kPlanBytes), static_cast<std::streamsize>(size - kPlanBytes));
  library.PlantFaults(data[0], data[1], static_cast<int16_t>(data[2] | data[3] << 8));
  LoadAndCheck(library);
  LoadAndCheck(library);
  const WindowHandle w = library.host().OpenWindow("F.PRG", "x = 1\r\n");
  library.host().DeliverKeys();
  library.Type("ife{CTRL+T}dup{CTRL+T}");
  vork_fuzz::Require(library.host().Window(w) != nullptr, "the window stays open");
  return 0;
}
