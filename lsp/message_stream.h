// MessageStream: JSON-RPC messages over a byte stream, as the language server
// protocol frames them: a header block ("Content-Length: N", optionally
// "Content-Type: ...", each line ended by CR LF, then an empty line) and N
// bytes of body.
//
// Bad framing never stops the stream: a header block without a usable
// Content-Length is reported and skipped up to the next "Content-Length"
// header; a body over the limit is reported and its bytes are read and dropped
// as they come, without being held.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/handle.h"

namespace lsp {

// The largest body taken; a larger one is refused.
inline constexpr size_t kMaxBodyBytes = size_t{64} << 20;
// The longest header block looked at before it counts as garbage.
inline constexpr size_t kMaxHeaderBytes = 8192;
// Of a refused body, the first and the last bytes kept: enough to name its
// method and document, whichever order the keys come in.
inline constexpr size_t kRefusedHeadBytes = 4096;

struct Frame {
  enum class Kind {
    Body,      // body holds one message's bytes
    BadFrame,  // the header block was unusable; error says why
    TooLarge,  // the body is over kMaxBodyBytes and dropped; body and tail hold its ends
  };
  Kind kind = Kind::Body;
  std::string body;
  std::string tail;
  std::string error;
  size_t length = 0;  // the body's length as its header gave it
};

class MessageReader {
 public:
  explicit MessageReader(os::Handle input) : input_(input) {}

  // Reads what the stream has: with wait, blocks until at least some bytes
  // arrive (or the end); without, takes only what is there already. False at
  // the end of the stream or on a read error.
  bool Fill(bool wait);
  // The next frame among the bytes read; none when more bytes are needed.
  std::optional<Frame> Next();
  bool ended() const { return ended_; }

 private:
  void Consume(size_t count);
  std::string_view Pending() const { return std::string_view(buffer_).substr(start_); }
  // Drops bytes up to the next "Content-Length" header; true when one is found.
  bool Resynchronise();

  os::Handle input_;
  std::vector<char> block_;  // what one read takes, before it joins buffer_
  std::string buffer_;
  size_t start_ = 0;
  bool ended_ = false;
  bool resyncing_ = false;
  size_t dropping_ = 0;  // bytes of a refused body still to drop
  std::optional<Frame> refused_;  // told once it is dropped
};

// Writes one message with its header; false when the stream is closed.
bool WriteMessage(os::Handle output, std::string_view body);
// The same for a body in two parts (a long result after its envelope's start),
// so the long part is not copied to join them.
bool WriteMessage(os::Handle output, std::string_view bodyStart, std::string_view bodyRest);

}  // namespace lsp
