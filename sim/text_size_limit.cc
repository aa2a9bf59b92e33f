/*
 * Words a byte count in the largest unit it reaches, for the messages that refuse a text as too
 * large.
 */
#include "sim/text_size_limit.h"

namespace sim {

const char *TextTooLarge::what() const noexcept { return "the text would be too large for a window"; }

std::string SizeText(uint64_t bytes) {
  static constexpr struct {
    uint64_t size;
    const char *name;
  } kUnits[] = {{1'000'000'000'000, "TB"}, {1'000'000'000, "GB"}, {1'000'000, "MB"}, {1'000, "KB"}};
  for (const auto &unit : kUnits) {
    if (bytes < unit.size) continue;
    if (bytes % unit.size == 0) return std::to_string(bytes / unit.size) + " " + unit.name;
    // Rounded half up to a tenth: 5'368'709'120 gives 54, so "5.4 GB". The unit is chosen before
    // rounding, so 999'999 reads "1000.0 KB".
    const uint64_t tenths = (bytes * 10 + unit.size / 2) / unit.size;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + unit.name;
  }
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string TooLargeReason(uint64_t bytes, uint64_t most) {
  return "it is too large (" + SizeText(bytes) + ", the most is " + SizeText(most) + ")";
}

}  // namespace sim
