#include "editing/backup_copy.h"

#include <cstring>

#include "editing/block_transfer.h"
#include "editor/editor_access.h"
#include "editor/field_text.h"
#include "host/host.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
constexpr std::string_view kComponentSeparators = "/\\:";
constexpr char kExtensionMark = '.';

// Option words the copy's window is given.
constexpr uint16_t kOption9ABackup = 1;
constexpr uint16_t kOptionA0Backup = 0xFFFF;
constexpr uint16_t kOptionAEBackup = 0;

// Where the last component of fileName begins.
size_t LastComponent(std::string_view fileName) {
  const size_t separator = fileName.find_last_of(kComponentSeparators);
  return separator == std::string_view::npos ? 0 : separator + 1;
}
}  // namespace

// Searching only the last component keeps a dot in a directory name from counting: "C:\A.B\FILE"
// has no extension.
std::string_view FileExtension(std::string_view fileName) {
  const std::string_view last = fileName.substr(LastComponent(fileName));
  const size_t mark = last.rfind(kExtensionMark);
  return mark == std::string_view::npos ? std::string_view() : last.substr(mark + 1);
}

bool FormBackupName(std::string_view fileName, char *out, size_t capacity) {
  const size_t component = LastComponent(fileName);
  // Catches an empty name and one that ends in a separator.
  if (component == fileName.size()) return false;
  // For "C:\SRC\MAIN.C" component is 7 and mark 4, so the stem is 11 long and the new name 15;
  // capacity must be at least 16 for the terminator.
  const size_t mark = fileName.substr(component).rfind(kExtensionMark);
  const size_t stemLength = mark == std::string_view::npos ? fileName.size() : component + mark;
  const size_t length = stemLength + 1 + kBackupExtension.size();
  // A cut name would be another file's name: no copy rather than a wrong one.
  if (length >= capacity) return false;
  std::memcpy(out, fileName.data(), stemLength);
  out[stemLength] = kExtensionMark;
  std::memcpy(out + stemLength + 1, kBackupExtension.data(), kBackupExtension.size());
  out[length] = 0;
  return true;
}

CommandResult OpenBackupCopy() {
  EditorEnv &env = gLibrary.host.env;
  env.fileName[0] = 0;
  ReadEditorEnv(kEnvDirectionRead);
  const std::string_view fileName = FieldText(env.fileName);
  Settings &settings = gLibrary.settings;
  if (!FormBackupName(fileName, settings.transferFileName, sizeof settings.transferFileName)) {
    settings.transferResult = kTransferNoFile;
    return kHandled;
  }
  SetFlag(kWholeTextSelection);
  WriteBlockToFile(FileCreateOwn);
  ClearFlag(kWholeTextSelection);
  if (settings.transferResult != kTransferDone) return kHandled;

  const WindowHandle copy = HostOpenEditor(settings.transferFileName, kOpenBackupMode);
  if (copy == 0) return kHandled;
  gLibrary.host.currentWindow = copy;
  env.option9A = kOption9ABackup;
  env.optionA0 = kOptionA0Backup;
  env.optionAE = kOptionAEBackup;
  ReadEditorEnv(kEnvDirectionWrite);
  return kHandled;
}

}  // namespace vorkdemo
