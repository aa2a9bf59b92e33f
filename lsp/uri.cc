/*
 * Converts between file URIs and paths byte by byte, decoding percent escapes one way and writing
 * them the other. BaseName builds on the decoding and uses its input as it stands when that is no
 * usable file URI, so it takes either form.
 */
#include "uri.h"

#include <cctype>

namespace lsp {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// The slash is kept so that the parts of a path stay separate in the URI.
bool KeptInUri(unsigned char c) { return std::isalnum(c) || std::string_view("-._~/").find(c) != std::string_view::npos; }

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
  if (!uri.starts_with(kFileScheme)) return std::nullopt;
  uri.remove_prefix(kFileScheme.size());
  // An authority (usually empty or "localhost") runs up to the path's slash.
  const size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  uri.remove_prefix(slash);
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    if (i + 2 >= uri.size()) return std::nullopt;
    const int high = HexValue(uri[i + 1]);
    const int low = HexValue(uri[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%2e" gives 2 * 16 + 14 = 46, a dot.
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

std::string UriOfPath(std::string_view path) {
  std::string uri(kFileScheme);
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (KeptInUri(u)) {
      uri += c;
    } else {
      uri += '%';
      // Needs the unsigned value: where char is signed, 0xE9 would be negative and its shift no
      // valid index.
      uri += kHexDigits[u >> 4];
      uri += kHexDigits[u & 0xF];
    }
  }
  return uri;
}

std::string BaseName(std::string_view pathOrUri) {
  const std::optional<std::string> path = PathOfUri(pathOrUri);
  // name may look into path, so the result is returned as a copy.
  std::string_view name = path ? std::string_view(*path) : pathOrUri;
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return std::string(name);
}

}  // namespace lsp
