#include "abbrev/abbreviation_lookup.h"

#include "editor/editor_access.h"
#include "host/host.h"
#include "library_state.h"

namespace vorkdemo {

LookupResult FindAbbreviation(std::string_view key) {
  const AbbrevState &abbrev = gLibrary.abbrev;
  if (abbrev.tableHandle == 0) return {};
  HostLockHandle(abbrev.tableHandle);
  const char *table = static_cast<const char *>(HostHandlePtr(abbrev.tableHandle));
  SearchResult match = SearchBytes(key.data(), static_cast<uint32_t>(key.size()), table, abbrev.tableSize);
  if (!match.found) {
    HostUnlockHandle(abbrev.tableHandle);
    return {};
  }
  // With the table "~LOOP do~" and the key "~LOOP ", the rest is "do~" and the text "do".
  std::string_view rest(table + match.position + key.size(), abbrev.tableSize - match.position - key.size());
  size_t end = rest.find(kEntryMark);
  // The lock is still held here, so this outcome needs the release too.
  if (end == std::string_view::npos) return {LookupStatus::FoundWithoutText, {}};
  return {LookupStatus::Found, rest.substr(0, end)};
}

void ReleaseAbbreviationTable() {
  if (gLibrary.abbrev.tableHandle != 0) HostUnlockHandle(gLibrary.abbrev.tableHandle);
}

}  // namespace vorkdemo
