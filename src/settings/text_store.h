// Storing a VORKCALL text into a fixed field, and the AppendPoint where
// command 44 appends.
#pragma once

#include <cstdint>

namespace vorkdemo {

class VorkcallParameters;

// A zero-terminated field: its start, the last byte it owns (room for the
// terminator) and how many characters a store may put there.
struct TextField {
  char *start;
  char *last;
  uint16_t capacity;
};

char *AppendPoint();  // the start of PromptStatement until a store moves it
TextField AppendField();  // the field holding the AppendPoint, from the AppendPoint on

// Stores the value's text at the field's start (cut to its capacity and to the
// field's end); a non-empty text moves the AppendPoint to its terminator.
// False when the text was cut.
bool StoreText(const VorkcallParameters &parameters, const TextField &field);

}  // namespace vorkdemo
