// file: URIs as editors send them, and the paths they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// The path of a file: URI, percent escapes decoded; none for another scheme
// or a malformed escape.
std::optional<std::string> PathOfUri(std::string_view uri);
// The file: URI of an absolute path.
std::string UriOfPath(std::string_view path);
// The last part of a path or URI: what the library sees as the window's name.
std::string BaseName(std::string_view pathOrUri);

}  // namespace lsp
