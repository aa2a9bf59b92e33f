// The transfer requests (VORKCALL 23, 24, 25) carried out at an activation, on
// files and window texts of any bytes and size, with a memory request or a
// file operation failing or moving fewer bytes. A write leaves the file as it
// was or holding a leading part of the selection (all of it without a fault)
// and the window unchanged; a read inserts a leading part of the file (all of
// it without a fault) where it belongs, and deletes the file only after all of
// it arrived.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/fox_value.h"
#include "support/hosted_library.h"

namespace {

using sim::FoxValue;

constexpr int32_t kTransferFileCommand = 23;
constexpr int32_t kReadRequestCommand = 24;
constexpr int32_t kWriteRequestCommand = 25;
constexpr size_t kMaxPiece = 2048;
constexpr uint8_t kMaxRepeat = 24;  // repeated pieces reach past one 16,384-byte transfer block
constexpr char kFile[] = "T.TXT";

std::string Repeated(const std::string &piece, uint8_t times) {
  std::string out;
  for (uint8_t i = 0; i < times; ++i) out += piece;
  return out;
}

bool Exists() { return std::filesystem::exists(kFile); }

std::string Contents() {
  std::ifstream file(kFile, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool faults = input.ConsumeBool();
  const uint8_t memoryRequest = input.ConsumeIntegral<uint8_t>(), fileOperation = input.ConsumeIntegral<uint8_t>();
  const int16_t fileAnswer = input.ConsumeIntegral<int16_t>();
  const bool write = input.ConsumeBool(), deleteAfter = input.ConsumeBool();
  const uint32_t anchor = input.ConsumeIntegral<uint32_t>(), cursor = input.ConsumeIntegral<uint32_t>();
  const uint8_t fileRepeat = input.ConsumeIntegralInRange<uint8_t>(1, kMaxRepeat);
  const uint8_t textRepeat = input.ConsumeIntegralInRange<uint8_t>(1, kMaxRepeat);
  const std::string file = Repeated(input.ConsumeRandomLengthString(kMaxPiece), fileRepeat);
  const std::string text = Repeated(input.ConsumeRemainingBytesAsString(), textRepeat);

  vork_fuzz::HostedLibrary library;
  sim::Host &host = library.host();
  std::filesystem::remove(kFile);
  if (!file.empty()) std::ofstream(kFile, std::ios::binary) << file;
  const WindowHandle w = host.OpenWindow("F.PRG", text);
  host.DeliverKeys();
  sim::EditorWindow *window = host.Window(w);
  const uint32_t length = window->Length();
  window->Select(anchor % (length + 1), cursor % (length + 1));
  const uint32_t start = window->SelectionStart(), end = window->SelectionEnd();
  const uint32_t at = deleteAfter ? window->text().LineStart(window->text().LineOfPos(window->cursor()) + 1)
                                  : window->cursor();
  library.VorkCall({FoxValue::Int(kTransferFileCommand), FoxValue::Text(kFile)});
  library.VorkCall(write ? std::initializer_list<FoxValue>{FoxValue::Int(kWriteRequestCommand)}
                         : std::initializer_list<FoxValue>{FoxValue::Int(kReadRequestCommand), FoxValue::Bool(deleteAfter)});
  if (faults) library.PlantFaults(memoryRequest, fileOperation, fileAnswer);
  host.ActivateWindow(w);
  host.DeliverKeys();
  window = host.Window(w);
  vork_fuzz::Require(window != nullptr, "the window stays open");
  const std::string after = window->Text();

  if (write) {
    vork_fuzz::Require(after == text, "a write leaves the window's text");
    const std::string selected = text.substr(start, end - start);
    const std::string now = Contents();
    if (!faults) {
      vork_fuzz::Require(selected.empty() ? now == file : now == selected, "the file holds the selection");
    } else {
      vork_fuzz::Require(now == file || selected.starts_with(now), "the file holds a leading part of the selection");
    }
    return 0;
  }
  const uint32_t place = std::min<uint32_t>(at, length);
  const size_t inserted = after.size() - text.size();
  vork_fuzz::Require(after.size() >= text.size() && inserted <= file.size(), "a read only inserts");
  vork_fuzz::Require(after.compare(0, place, text, 0, place) == 0 &&
                         after.compare(place, inserted, file, 0, inserted) == 0 &&
                         after.compare(place + inserted, std::string::npos, text, place) == 0,
                     "a read inserts a leading part of the file where it belongs");
  if (!faults) vork_fuzz::Require(inserted == file.size(), "a read inserts all of the file");
  if (!Exists() && !file.empty()) {
    vork_fuzz::Require(deleteAfter && inserted == file.size(), "the file deleted only after all of it was read");
  }
  return 0;
}
