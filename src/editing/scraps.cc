#include "editing/scraps.h"

#include "editor/editor_access.h"
#include "host/host.h"
#include "host/locked_block.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr uint8_t kDigitZero = '0';
constexpr uint8_t kDigitNine = '9';
constexpr int kScrapOfDigitZero = 10;
}  // namespace

uint32_t ScrapBlockSize(uint32_t length) { return GrainedBlockSize(length); }

bool ReserveScrapBlock(Scrap &scrap, uint32_t length) {
  if (scrap.handle == 0 || length > kMaxScrapLength) return false;
  return HostResizeHandle(scrap.handle, static_cast<uint16_t>(ScrapBlockSize(length))) != 0;
}

Scrap *ScrapNumbered(int scrapNumber) {
  if (scrapNumber < 1 || scrapNumber > kScrapCount) return nullptr;
  return &gLibrary.editing.scraps[scrapNumber - 1];
}

void CreateScraps() {
  for (Scrap &scrap : gLibrary.editing.scraps) scrap = {HostAllocHandle(0), 0};
}

void FreeScraps() {
  for (Scrap &scrap : gLibrary.editing.scraps) {
    if (scrap.handle != 0) HostFreeHandle(scrap.handle);
    scrap = {};
  }
}

CommandResult StoreScrap() {
  const uint32_t length = ReadEditorEnv(kEnvDirectionRead);
  if (length == 0) return kHandled;
  const TextPos start = gLibrary.host.env.selStart;
  const TextPos end = gLibrary.host.env.selEnd;
  // Every selection takes its digit, also one too long to store: left to the
  // editor, the digit would type over the whole selection.
  const uint8_t key = ReadKey();
  if (key < kDigitZero || key > kDigitNine || length > kMaxScrapLength) return kHandled;
  Scrap &scrap = *ScrapNumbered(key == kDigitZero ? kScrapOfDigitZero : key - kDigitZero);
  // Without a block for the new text the scrap keeps its old content.
  if (!ReserveScrapBlock(scrap, length)) return kHandled;
  const LockedHandle block(scrap.handle);
  if (block.data() != nullptr) CopyTextChunked(start, end, block.data());
  // The resized block no longer holds the old content in full.
  scrap.length = block.data() != nullptr ? static_cast<uint16_t>(length) : 0;
  return kHandled;
}

CommandResult InsertScrap(int scrapNumber) {
  const Scrap *scrap = ScrapNumbered(scrapNumber);
  if (scrap == nullptr || scrap->length == 0) return kNotHandled;
  const LockedHandle block(scrap->handle);
  if (block.data() != nullptr) InsertTextChunked(block.data(), scrap->length);
  return kNotHandled;
}

}  // namespace vorkdemo
