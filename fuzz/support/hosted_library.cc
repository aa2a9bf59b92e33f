/*
 * Hosts the library for one fuzz input and aborts on the first broken rule. Construction empties
 * the scratch folder, resets the library's state, loads the chosen binding and runs VORKON; calls
 * and keys then reach the library through the host, and destruction releases it and checks what is
 * left. The library's state and the working folder belong to the whole process, so only one
 * instance may exist at a time.
 */
#include "support/hosted_library.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "library_state.h"
#include "sim/key_labels.h"

using namespace vorkdemo;

// The binding symbols linked into the fuzzer.
extern "C" {
extern const DosLibraryHeader LibraryHeader;
intptr_t DISPATCHAPI(uint16_t operation, void *a, void *b);
int16_t WEP(int16_t exitType);
}

namespace vork_fuzz {

void Require(bool condition, std::string_view what) {
  if (condition) return;
  // A string_view need not end in a NUL, so the length goes along as the precision.
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void EnterScratchFolder() {
  static std::filesystem::path folder;
  if (folder.empty()) {
    // A writable array, because mkdtemp puts the name it chose over the X's.
    char dir[] = "/tmp/vork-fuzz-XXXXXX";
    Require(mkdtemp(dir) != nullptr && chdir(dir) == 0, "scratch folder");
    folder = dir;
    // The folder goes with the process, however the fuzzer ends it.
    std::atexit([] { std::filesystem::remove_all(folder); });
  }
  // Each input starts from an empty folder, so a finding replays alone.
  for (const auto &entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
}

HostedLibrary::HostedLibrary(Binding binding) {
  EnterScratchFolder();
  ResetLibraryState();
  std::string error;
  const bool loaded = binding == Binding::Dos ? host_.LoadLibrary(&LibraryHeader, &error)
                                              : host_.LoadLibrary(&DISPATCHAPI, &WEP, &error);
  Require(loaded, error);
  Require(host_.Call("VORKON").called, "VORKON runs");
}

HostedLibrary::~HostedLibrary() {
  // Scraps are checked while the library still holds their blocks; the fault lists and the block
  // count are read after the release, so they cover what the release itself does.
  CheckScraps();
  host_.ReleaseLibrary();
  for (const std::string &fault : host_.memory().faults()) Require(false, "memory handle misuse: " + fault);
  for (const std::string &fault : host_.log().faults) Require(false, "host misuse: " + fault);
  Require(host_.memory().LiveCount() == 0, "every block freed at release");
}

sim::CallResult HostedLibrary::VorkCall(std::initializer_list<sim::FoxValue> arguments) {
  return host_.Call("VORKCALL", arguments);
}

void HostedLibrary::Type(std::string_view keyText) {
  std::vector<KeyCode> keys;
  std::string error;
  Require(sim::ParseKeyText(keyText, &keys, &error), error);
  host_.PressKeys(keys);
}

void HostedLibrary::CheckScraps() {
  for (const Scrap &scrap : gLibrary.editing.scraps) {
    // Handle 0 means no block, so there is nothing to look up, only a length that must be 0.
    if (scrap.handle == 0) {
      Require(scrap.length == 0, "a scrap without a block is empty");
      continue;
    }
    Require(host_.memory().IsLive(scrap.handle), "a scrap's block is live");
    Require(scrap.length <= host_.memory().SizeOf(scrap.handle), "no scrap longer than its block");
  }
}

void HostedLibrary::PlantFaults(uint8_t memoryRequest, uint8_t fileOperation, int16_t fileAnswer) {
  host_.memory().FailRequest(memoryRequest);
  if (fileOperation != 0) {
    // Any negative answer becomes the one failure code, and others pass through as they are: -7
    // fails the operation, 5 is handed on as 5.
    host_.machine().AddFileFault({fileOperation, 0, fileAnswer < 0 ? kFileFaultFail : fileAnswer});
  }
}

}  // namespace vork_fuzz
