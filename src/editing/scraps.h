// Scraps: ten numbered text blocks in host memory, filled with F2 and a digit
// and inserted with Alt and the digit. Each block is kept at its length
// rounded down to a multiple of 16, plus 16.
#pragma once

#include <cstdint>

#include "editing/editing_state.h"
#include "host/block_size.h"
#include "host/command_result.h"

namespace vorkdemo {

// The longest scrap whose block size still fits the host's 16-bit sizes.
inline constexpr uint16_t kMaxScrapLength = UINT16_MAX - kBlockGrain;  // 65,519

uint32_t ScrapBlockSize(uint32_t length);
// Resizes the scrap's block for length characters. False when the scrap has
// no block (the enhancements are off), the host has no memory for it or the
// length is too long; the scrap then keeps its old block.
bool ReserveScrapBlock(Scrap &scrap, uint32_t length);
// The scrap of a number 1..10, or null for any other number.
Scrap *ScrapNumbered(int scrapNumber);

CommandResult StoreScrap();
CommandResult InsertScrap(int scrapNumber);  // 1..10, routed from Alt+digit
void CreateScraps();  // VORKON
void FreeScraps();    // VORKOFF

}  // namespace vorkdemo
