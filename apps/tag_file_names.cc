/*
 * Turns file names into names relative to the tags file's folder, which the constructor resolves
 * once and For then measures from.
 */
#include "tag_file_names.h"

namespace {

namespace fs = std::filesystem;

// Folders with their links resolved, so ".." means what the file system means.
fs::path CanonicalFolder(const fs::path &folder) {
  std::error_code error;
  fs::path canonical = fs::weakly_canonical(fs::absolute(folder.empty() ? fs::path(".") : folder, error), error);
  return error ? fs::path() : canonical;
}

}  // namespace

TagFileNames::TagFileNames(const std::string &output) {
  if (output.empty()) return;
  const fs::path folder = CanonicalFolder(fs::path(output).parent_path());
  if (folder != CanonicalFolder(fs::current_path())) folder_ = folder;
}

std::string TagFileNames::For(const std::string &file) const {
  const fs::path given(file);
  if (folder_.empty() || given.is_absolute()) return file;
  // Only the folder is resolved, so a file that is itself a link keeps its own name.
  const fs::path folder = CanonicalFolder(given.parent_path());
  if (folder.empty()) return file;
  // With folder_ /p/tags, src/a.prg given in /p becomes ../src/a.prg.
  const fs::path relative = (folder / given.filename()).lexically_relative(folder_);
  return relative.empty() ? file : relative.string();
}
