// The scrap file read (VORKCALL 28) on arbitrary file bytes, then every scrap
// inserted (Alt+1 ... Alt+0), written back (VORKCALL 27) and read again; the
// first input bytes choose a memory limit and faults, so short memory and failing
// file operations meet the read.
#include <fstream>
#include <string>

#include "sim/fox_value.h"
#include "support/hosted_library.h"

namespace {

using sim::FoxValue;

constexpr int32_t kWriteScrapsCommand = 27;
constexpr int32_t kReadScrapsCommand = 28;
constexpr char kScrapFile[] = "VORKDEMO.SGS";
constexpr uint32_t kLimitUnit = 1024;  // the limit byte counts kilobytes; 0 is no limit
// The first bytes: the limit, the memory request and the file operation to
// fail, and a 16-bit answer for that operation (negative: it fails).
constexpr size_t kPlanBytes = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < kPlanBytes) return 0;
  vork_fuzz::HostedLibrary library;
  sim::Host &host = library.host();
  if (data[0] != 0) host.memory().SetLimit(host.memory().LiveBytes() + data[0] * kLimitUnit);
  std::ofstream(kScrapFile, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char *>(data + kPlanBytes), static_cast<std::streamsize>(size - kPlanBytes));
  library.PlantFaults(data[1], data[2], static_cast<int16_t>(data[3] | data[4] << 8));
  library.VorkCall({FoxValue::Int(kReadScrapsCommand)});
  library.CheckScraps();

  const WindowHandle w = host.OpenWindow("F.PRG", "x\r\n");
  host.DeliverKeys();
  library.Type("{ALT+1}{ALT+2}{ALT+3}{ALT+4}{ALT+5}{ALT+6}{ALT+7}{ALT+8}{ALT+9}{ALT+0}");
  vork_fuzz::Require(host.Window(w) != nullptr, "the window stays open");
  library.VorkCall({FoxValue::Int(kWriteScrapsCommand)});
  library.VorkCall({FoxValue::Int(kReadScrapsCommand)});
  library.CheckScraps();
  return 0;
}
