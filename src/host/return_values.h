// Function results handed back to FoxPro as Value records or texts.
#pragma once

#include <cstdint>

namespace vorkdemo {

void ReturnLogical(bool value);
void ReturnInteger(uint16_t value);  // type "I", width 10, high 16 bits 0
void ReturnText(const char *text);   // zero-terminated

}  // namespace vorkdemo
