// A user's file read for a re-indentation over its own memory (ReindentOver):
// the bytes in a string with the room a text buffer built over them takes, so
// the file is held once; and the file read again to tell whether it still
// holds given bytes, for a result as long as the file that came out of an
// edited text, since the text as read is gone by then.
#pragma once

#include <string>
#include <string_view>

#include "sim/user_file.h"

namespace drive {

sim::ReadResult ReadFileWithRoom(const std::string &name);

// Whether name is still the file as stamped and holds exactly bytes.
bool FileHolds(const std::string &name, const sim::FileStamp &stamp, std::string_view bytes);

}  // namespace drive
