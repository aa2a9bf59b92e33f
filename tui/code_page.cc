/*
 * Maps typed characters to stored bytes and stored bytes to shown characters; a null page is
 * allowed in both directions.
 */
#include "code_page.h"

namespace tui {
namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kC1First = 0x80, kC1Last = 0x9F;
constexpr char32_t kUnshown = '?';

}  // namespace

std::optional<uint8_t> StoredByte(const CodePage *page, char32_t character) {
  constexpr char32_t kLatin1Last = 0xFF;
  if (page) return page->ByteOf(character);
  if (character > kLatin1Last) return std::nullopt;
  return static_cast<uint8_t>(character);
}

char32_t ShownCharacter(const CodePage *page, uint8_t byte) {
  const std::optional<char32_t> c = page ? page->CharacterOf(byte) : std::nullopt;
  // Control characters, C1 ones included, are replaced because a terminal may act on them instead
  // of drawing them.
  if (!c || *c < kFirstPrintable || *c == kDelete || (*c >= kC1First && *c <= kC1Last)) return kUnshown;
  return *c;
}

}  // namespace tui
