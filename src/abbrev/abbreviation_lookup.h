// Find: the lookup of an abbreviation's entry in the AbbreviationTable. A found
// entry leaves the table locked until ReleaseAbbreviationTable.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorkdemo {

enum class LookupStatus { NotFound, FoundWithoutText, Found };

struct LookupResult {
  LookupStatus status = LookupStatus::NotFound;
  std::string_view text;  // the expansion text, inside the locked table
};

inline constexpr char kEntryMark = '~';

// The key is "~", the upper-cased word and a space.
LookupResult FindAbbreviation(std::string_view key);
void ReleaseAbbreviationTable();

}  // namespace vorkdemo
