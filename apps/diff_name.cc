/*
 * Works on path text first, and looks at the disk only to find a .git when the file lies outside
 * the current folder.
 */
#include "diff_name.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> Below(const fs::path &path, const fs::path &folder) {
  const fs::path inside = path.lexically_relative(folder);
  // From /w/b, /w/a/x.prg becomes ../a/x.prg and is refused; an empty result means no relative
  // path exists.
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  return inside;
}

// The nearest folder up from folder that holds a .git: its work tree's top.
std::optional<fs::path> WorkTreeTop(fs::path folder) {
  for (;;) {
    std::error_code error;
    if (fs::exists(folder / ".git", error)) return folder;
    // The root is its own parent, so without this test the loop would not end.
    if (folder == folder.root_path() || folder.empty()) return std::nullopt;
    folder = folder.parent_path();
  }
}

}  // namespace

std::string DiffName(const std::string &path) {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (error) return path;
  // An absolute path replaces here in the join.
  const fs::path whole = (here / path).lexically_normal();
  if (const std::optional<fs::path> inside = Below(whole, here)) return inside->string();
  if (const std::optional<fs::path> top = WorkTreeTop(whole.parent_path())) {
    if (const std::optional<fs::path> inside = Below(whole, *top)) return inside->string();
  }
  return path;
}
