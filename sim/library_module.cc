#include "library_module.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "os/file_info.h"
#include "os/folder.h"
#include "os/module.h"

namespace sim {
namespace {

// WEP's exit type when the host frees the library (not when the system ends).
constexpr int16_t kExitFreeLibrary = 0;
constexpr size_t kCopyChunk = 64 * 1024;

void SetError(std::string *error, std::string message) {
  if (error) *error = std::move(message);
}

// A zero-terminated text of the table, read no further than kMaxTableText.
std::string TableText(const char *text) {
  if (!text) return {};
  // A text with no terminator in its first 256 bytes is cut there: 300 characters give the first
  // 256.
  return std::string(text, strnlen(text, kMaxTableText));
}

// Every byte of the open source to the open target; false with errno set when
// a read or write fails (a short write on a full disk included).
bool CopyWhole(os::Handle source, os::Handle target) {
  std::array<char, kCopyChunk> chunk;
  for (;;) {
    const ptrdiff_t got = os::ReadSome(source, chunk.data(), chunk.size());
    if (got < 0) return false;
    if (got == 0) return true;
    if (!os::WriteAll(target, std::string_view(chunk.data(), static_cast<size_t>(got)))) return false;
  }
}

// Copies the module file to a private name; gives that name, empty on failure.
// A copy cut short must never be mapped: its missing pages would kill the host.
std::string PrivateCopy(const std::string &path, std::string *error) {
  const os::Handle source = os::OpenToRead(path);
  if (!source.valid()) {
    SetError(error, "cannot read module '" + path + "': " + os::ErrorText(errno));
    return {};
  }
  std::string name;
  os::RemoveLeftModuleCopies();
  const os::Handle target = os::MakeTemporaryFile(os::ModuleCopyPrefix(), name);
  if (!target.valid()) {
    const int why = errno;
    os::Close(source);
    SetError(error, "cannot make a copy of module '" + path + "': " + os::ErrorText(why));
    return {};
  }
  bool copied = CopyWhole(source, target);
  int why = errno;
  os::Close(source);
  if (!os::Close(target) && copied) {
    copied = false;
    why = errno;
  }
  if (!copied) {
    os::RemoveFile(name);
    SetError(error, "cannot make a copy of module '" + path + "' in '" + name.substr(0, name.rfind('/')) +
                        "': " + os::ErrorText(why));
    return {};
  }
  return name;
}

}  // namespace

LibraryModule::~LibraryModule() { Unload(); }

void LibraryModule::Reset() {
  loaded_ = false;
  path_.clear();
  table_ = nullptr;
  dispatch_ = nullptr;
  exit_ = nullptr;
  entries_.clear();
  furtherTable_ = false;
  toolOption_ = nullptr;
  lineClass_ = nullptr;
}

bool LibraryModule::ReadTable(const FunctionTable *table, std::string *error) {
  if (!table) {
    SetError(error, "the library gives no function table");
    return false;
  }
  // A count of 0 is accepted even with null entries, as a library without functions; 257 entries
  // are refused.
  if (table->count < 0 || table->count > kMaxTableEntries || (table->count > 0 && !table->entries)) {
    SetError(error, "the library's function table is malformed");
    return false;
  }
  // This pointer is borrowed from the library and good only while the library stays mapped. The
  // names and descriptors are copied into entries_, but Call still reads DOS routines through it.
  table_ = table;
  furtherTable_ = table->next != nullptr;
  entries_.clear();
  for (int i = 0; i < table->count; ++i) {
    const FunctionEntry &e = table->entries[i];
    entries_.push_back({TableText(e.name), e.parameterCount, TableText(e.descriptor), e.routine != nullptr});
  }
  return true;
}

bool LibraryModule::Load(const std::string &path, bool freshCopy, const HostCallbacks *host,
                         const DosCallForms *dos, const WinCallForms *win, std::string *error) {
  Unload();
  std::string file = path;
  if (freshCopy) {
    file = PrivateCopy(path, error);
    if (file.empty()) return false;
  }
  os::Module module;
  std::string why;
  const bool opened = module.Load(file, why);
  // Where the system keeps a loaded module's file, it goes once unloaded.
  const std::string copy = freshCopy && !os::RemoveFile(file) ? file : std::string();
  if (!opened) {
    if (!copy.empty()) os::RemoveFile(copy);
    SetError(error, "cannot load module '" + path + "': " + why);
    return false;
  }
  bool ok = false;
  if (void *header = module.Symbol(kDosLibraryHeaderSymbol)) {
    ok = Adopt(static_cast<const DosLibraryHeader *>(header), host, dos, error);
  } else {
    auto dispatch = reinterpret_cast<DispatchEntry>(module.Symbol(kWinDispatchSymbol));
    auto exit = reinterpret_cast<ExitEntry>(module.Symbol(kWinExitSymbol));
    if (dispatch && exit) {
      ok = Adopt(dispatch, exit, host, win, error);
    } else {
      SetError(error, "'" + path + "' is no FoxPro library (no " kDosLibraryHeaderSymbol
                      " and no " kWinDispatchSymbol "/" kWinExitSymbol ")");
    }
  }
  if (!ok) {
    if (loaded_) Unload();
    module.Unload();
    if (!copy.empty()) os::RemoveFile(copy);
    return false;
  }
  module_ = std::move(module);
  copy_ = copy;
  path_ = path;
  toolOption_ = reinterpret_cast<ToolOptionEntry>(module_.Symbol(kToolOptionSymbol));
  lineClass_ = reinterpret_cast<ToolLineClassEntry>(module_.Symbol(kToolLineClassSymbol));
  return true;
}

bool LibraryModule::Adopt(const DosLibraryHeader *header, const HostCallbacks *host,
                          const DosCallForms *dos, std::string *error) {
  Unload();
  if (!header || std::memcmp(header->signature, kDosLibrarySignature, sizeof header->signature) != 0) {
    SetError(error, "the library header lacks the signature " kDosLibrarySignature);
    return false;
  }
  if (header->kitVersion != kHostCallbacksVersion) {
    SetError(error, "the library was built for kit version " + std::to_string(header->kitVersion));
    return false;
  }
  if (!header->attach) {
    SetError(error, "the library header has no attach routine");
    return false;
  }
  // Attach comes before header->table is read, so a table pointer that the library sets while
  // attaching is seen.
  header->attach(host, dos);
  if (!ReadTable(header->table, error)) return false;
  kind_ = ModuleKind::Dos;
  loaded_ = true;
  return true;
}

bool LibraryModule::Adopt(DispatchEntry dispatch, ExitEntry exit, const HostCallbacks *host,
                          const WinCallForms *win, std::string *error) {
  Unload();
  if (!dispatch || !exit) {
    SetError(error, "the library lacks " kWinDispatchSymbol " or " kWinExitSymbol);
    return false;
  }
  // Only an answer of 1 counts as attached. The function table is asked for after that.
  if (dispatch(kDispatchAttach, const_cast<HostCallbacks *>(host), const_cast<WinCallForms *>(win)) != 1) {
    SetError(error, "the library refused to attach");
    return false;
  }
  const auto table = reinterpret_cast<const FunctionTable *>(dispatch(kDispatchFunctionTable, nullptr, nullptr));
  dispatch_ = dispatch;
  exit_ = exit;
  kind_ = ModuleKind::Win;
  if (!ReadTable(table, error)) {
    dispatch_ = nullptr;
    exit_ = nullptr;
    return false;
  }
  loaded_ = true;
  return true;
}

void LibraryModule::Call(int index, ParameterBlock *parameters) const {
  if (!loaded_ || index < 0 || index >= static_cast<int>(entries_.size())) return;
  if (kind_ == ModuleKind::Win) {
    // The entry index travels as the value of a pointer argument and is never dereferenced.
    dispatch_(kDispatchCall, reinterpret_cast<void *>(static_cast<intptr_t>(index)), parameters);
    return;
  }
  // entries_ has one element for each table entry read, so the bound checked above holds for the
  // table too. An entry without a routine is skipped.
  if (LibraryRoutine routine = table_->entries[index].routine) routine(parameters);
}

int16_t LibraryModule::Unload() {
  if (!loaded_ && !module_.loaded()) return 0;
  int16_t answer = 0;
  if (loaded_ && kind_ == ModuleKind::Win && exit_) answer = exit_(kExitFreeLibrary);
  module_.Unload();
  RemoveCopy();
  Reset();
  return answer;
}

void LibraryModule::RemoveCopy() {
  if (copy_.empty()) return;
  os::RemoveFile(copy_);
  copy_.clear();
}

}  // namespace sim
