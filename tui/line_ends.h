// Line-end styles of program files. The library works on CR LF texts; a file
// whose lines end in LF alone is edited as CR LF and saved back as it was. A
// missing final line end stays missing either way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tui {

enum class LineEndStyle { CrLf, LfOnly };

// LF-only: at least one LF and no CR LF pair. Anything else (mixed ends
// included) is kept byte for byte.
LineEndStyle DetectLineEnds(std::string_view bytes);
// Every LF without a CR before it gets one.
std::string ToCrLf(std::string_view bytes);
// Every CR LF pair becomes LF.
std::string ToLfOnly(std::string_view text);

// ToLfOnly over a text given in pieces, without allocating (for the crash
// copy): a CR at the end of a piece waits for the next piece or Finish.
class LfOnlyStream {
 public:
  // Writes the converted bytes to out (room for n + 1 bytes); gives their number.
  size_t Convert(const char *in, size_t n, char *out);
  // What is still held back (0 or 1 byte).
  size_t Finish(char *out);

 private:
  bool heldCr_ = false;
};

}  // namespace tui
