/*
 * Carries one error value through the steps of making a file: the first failure is kept, and the
 * later steps that need success are skipped.
 */
#include "os/new_file.h"

#include <cerrno>
#include <string>

#include "os/file_replace.h"
#include "os/folder.h"

namespace os {

int CreateNewFile(const char *name, FileMode, ByteSource source) {
  FileInfo there;
  if (Examine(name, there, LinkRule::DoNotFollow)) return EEXIST;
  std::string temp;
  const Handle file = MakeTemporaryFile(FolderOfPath(name) + "/." + BaseOfPath(name) + std::string(kTemporaryMark), temp);
  if (!file.valid()) return errno;
  int error = WriteAllFrom(file, source);
  if (!error && !FlushToDisk(file)) error = errno;
  // Closed even after a failure, and before the rename or removal touches the name.
  if (!Close(file) && !error) error = errno;
  if (!error && !RenameNoReplace(temp, name)) error = errno;
  if (error) RemoveFile(temp);
  return error;
}

int CreateNewFileIn(Handle, const char *, FileMode, ByteSource) { return ENOSYS; }

}  // namespace os
