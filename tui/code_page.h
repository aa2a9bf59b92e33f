// The terminal editor's use of a code page: which byte a typed character is
// stored as, and what a cell shows for a byte.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/code_page.h"

namespace tui {

using sim::CodePage;

// The byte a character is stored as: through the code page, or with none as
// its Latin-1 byte. None when it has no byte there.
std::optional<uint8_t> StoredByte(const CodePage *page, char32_t character);

// What a cell shows for a byte: its character, or '?' for a control byte, an
// undefined one, or any byte without a code page.
char32_t ShownCharacter(const CodePage *page, uint8_t byte);

}  // namespace tui
