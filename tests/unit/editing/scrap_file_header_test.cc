// The scrap file's header and the scraps' block sizes, on plain bytes.
#include <gtest/gtest.h>

#include "editing/scrap_file.h"
#include "editing/scraps.h"

using namespace vorkdemo;

namespace {

// Checks the 22-byte header codec and the block-size rounding on their own, with no window or
// host: lengths are encoded and decoded back, and a header with one bit changed must be refused.
TEST(ScrapFileHeader, EncodesCheckWordThenLengthsLittleEndian) {
  ScrapLengths lengths{};
  lengths[2] = 5;
  lengths[9] = 0x1234;
  const ScrapFileHeader header = EncodeScrapFileHeader(lengths);
  // 5 + 0x1234 = 0x1239, low byte first. The length at index i sits at offset 2 + 2 * i, so index
  // 2 lands at 6 and index 9 at 20.
  const ScrapFileHeader expected = {0x39, 0x12, 0, 0, 0, 0, 5, 0, 0, 0, 0,
                                    0,    0,    0, 0, 0, 0, 0, 0, 0, 0x34, 0x12};
  EXPECT_EQ(header, expected);
  EXPECT_EQ(DecodeScrapFileHeader(header), lengths);
}

TEST(ScrapFileHeader, CheckWordWrapsModulo65536) {
  ScrapLengths lengths{};
  lengths[0] = 1;
  lengths[1] = 65535;
  // 1 + 65535 = 65536 leaves 0, so a zero check word does not mean that the scraps are empty.
  EXPECT_EQ(ScrapCheckWord(lengths), 0);
  EXPECT_EQ(DecodeScrapFileHeader(EncodeScrapFileHeader(lengths)), lengths);
}

TEST(ScrapFileHeader, DamagedLengthOrCheckWordIsRefused) {
  ScrapLengths lengths{};
  lengths[4] = 300;
  ScrapFileHeader header = EncodeScrapFileHeader(lengths);
  ScrapFileHeader badLength = header;
  badLength[2] ^= 1;
  // The first length becomes 1, so the sum is 301 against the stored 300.
  EXPECT_FALSE(DecodeScrapFileHeader(badLength));
  ScrapFileHeader badCheck = header;
  badCheck[1] ^= 0x80;
  EXPECT_FALSE(DecodeScrapFileHeader(badCheck));
}

TEST(ScrapBlockSize, RoundsDownToSixteenThenAddsSixteen) {
  for (const auto &[length, size] : {std::pair<uint32_t, uint32_t>{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32},
                                    {kMaxScrapLength, 65520}, {65520, 65536}}) {
    EXPECT_EQ(ScrapBlockSize(length), size) << "length " << length;
  }
  // The longest scrap is the last whose block size fits 16 bits.
  static_assert(kMaxScrapLength == 65519);
}

}  // namespace
