/*
 * Detects and converts line ends; ToLfOnly runs the same stream converter that serves text in
 * pieces, so both treat a CR alike.
 */
#include "line_ends.h"

namespace tui {
namespace {
constexpr char kCr = '\r';
constexpr char kLf = '\n';
}  // namespace

LineEndStyle DetectLineEnds(std::string_view bytes) {
  if (bytes.find(kLf) == std::string_view::npos) return LineEndStyle::CrLf;
  return bytes.find("\r\n") == std::string_view::npos ? LineEndStyle::LfOnly : LineEndStyle::CrLf;
}

std::string ToCrLf(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The test for i == 0 must come first, as there is no byte before it. CR LF pairs and lone CRs
    // pass unchanged.
    if (bytes[i] == kLf && (i == 0 || bytes[i - 1] != kCr)) out.push_back(kCr);
    out.push_back(bytes[i]);
  }
  return out;
}

std::string ToLfOnly(std::string_view text) {
  // Convert asks for one byte of room beyond its input.
  std::string out(text.size() + 1, '\0');
  LfOnlyStream stream;
  size_t n = stream.Convert(text.data(), text.size(), out.data());
  n += stream.Finish(out.data() + n);
  out.resize(n);
  return out;
}

size_t LfOnlyStream::Convert(const char *in, size_t n, char *out) {
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = in[i];
    if (heldCr_) {
      heldCr_ = false;
      // CR CR LF gives CR LF: the second CR releases the first and is then held itself, until the
      // LF drops it.
      if (c != kLf) out[o++] = kCr;
    }
    if (c == kCr) {
      heldCr_ = true;
      continue;
    }
    out[o++] = c;
  }
  return o;
}

size_t LfOnlyStream::Finish(char *out) {
  if (!heldCr_) return 0;
  heldCr_ = false;
  out[0] = kCr;
  return 1;
}

}  // namespace tui
