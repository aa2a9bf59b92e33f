// Well-formed UTF-8, for writing bytes of a DOS code page where UTF-8 is read
// (JSON, a terminal).
#pragma once

#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence at text[i], 0 when none is there.
size_t Utf8Length(std::string_view text, size_t i);
