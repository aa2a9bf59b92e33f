/*
 * Copies a VORKCALL text into a fixed buffer and remembers where it ended, so that a later append
 * continues there. StoreText saves the place of the terminator and the field's last byte in
 * gLibrary.settings. AppendField turns that pair back into a field for the next store.
 */
#include "settings/text_store.h"

#include <algorithm>

#include "library_state.h"
#include "settings/vorkcall_parameters.h"

namespace vorkdemo {

char *AppendPoint() { return AppendField().start; }

TextField AppendField() {
  Settings &settings = gLibrary.settings;
  constexpr auto kAppendCapacity = static_cast<uint16_t>(kLineBufferSize);
  if (settings.appendPoint != nullptr && settings.appendLimit != nullptr &&
      settings.appendPoint <= settings.appendLimit) {
    return TextField{settings.appendPoint, settings.appendLimit, kAppendCapacity};
  }
  // No bounded place set: the place at load.
  return TextField{settings.promptStatement, settings.promptStatement + kPromptStatementSize - 1,
                   kAppendCapacity};
}

bool StoreText(const VorkcallParameters &parameters, const TextField &field) {
  if (field.last < field.start) return parameters.TextLength() == 0;
  const auto room = static_cast<uint16_t>(std::min<long>(field.last - field.start, field.capacity));
  const uint16_t count = parameters.Text(field.start, room);
  field.start[count] = 0;
  // An empty text still clears the field, but the AppendPoint stays where it was.
  if (count == 0) return parameters.TextLength() == 0;
  gLibrary.settings.appendPoint = field.start + count;
  gLibrary.settings.appendLimit = field.last;
  return count == parameters.TextLength();
}

}  // namespace vorkdemo
