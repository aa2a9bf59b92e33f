#include "library_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace sim {
namespace {

// WEP's exit type when the host frees the library (not when the system ends).
constexpr int16_t kExitFreeLibrary = 0;

void SetError(std::string *error, std::string message) {
  if (error) *error = std::move(message);
}

// A zero-terminated text of the table, read no further than kMaxTableText.
std::string TableText(const char *text) {
  if (!text) return {};
  return std::string(text, strnlen(text, kMaxTableText));
}

// Copies the module file to a private name; gives that name, empty on failure.
std::string PrivateCopy(const std::string &path, std::string *error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot read module '" + path + "'");
    return {};
  }
  const char *dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && *dir ? dir : "/tmp") + "/vork-module-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    SetError(error, "cannot make a copy of module '" + path + "'");
    return {};
  }
  close(fd);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
  if (!out) {
    unlink(name.c_str());
    SetError(error, "cannot make a copy of module '" + path + "'");
    return {};
  }
  return name;
}

}  // namespace

LibraryModule::~LibraryModule() { Unload(); }

void LibraryModule::Reset() {
  loaded_ = false;
  path_.clear();
  dl_ = nullptr;
  table_ = nullptr;
  dispatch_ = nullptr;
  exit_ = nullptr;
  entries_.clear();
  furtherTable_ = false;
}

bool LibraryModule::ReadTable(const FunctionTable *table, std::string *error) {
  if (!table) {
    SetError(error, "the library gives no function table");
    return false;
  }
  if (table->count < 0 || table->count > kMaxTableEntries || (table->count > 0 && !table->entries)) {
    SetError(error, "the library's function table is malformed");
    return false;
  }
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
  void *dl = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (freshCopy) unlink(file.c_str());
  if (!dl) {
    const char *why = dlerror();
    SetError(error, "cannot load module '" + path + "': " + (why ? why : "unknown error"));
    return false;
  }
  bool ok = false;
  if (void *header = dlsym(dl, kDosLibraryHeaderSymbol)) {
    ok = Adopt(static_cast<const DosLibraryHeader *>(header), host, dos, error);
  } else {
    auto dispatch = reinterpret_cast<DispatchEntry>(dlsym(dl, kWinDispatchSymbol));
    auto exit = reinterpret_cast<ExitEntry>(dlsym(dl, kWinExitSymbol));
    if (dispatch && exit) {
      ok = Adopt(dispatch, exit, host, win, error);
    } else {
      SetError(error, "'" + path + "' is no FoxPro library (no " kDosLibraryHeaderSymbol
                      " and no " kWinDispatchSymbol "/" kWinExitSymbol ")");
    }
  }
  if (!ok) {
    if (loaded_) Unload();
    dlclose(dl);
    return false;
  }
  dl_ = dl;
  path_ = path;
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
    dispatch_(kDispatchCall, reinterpret_cast<void *>(static_cast<intptr_t>(index)), parameters);
    return;
  }
  if (LibraryRoutine routine = table_->entries[index].routine) routine(parameters);
}

int16_t LibraryModule::Unload() {
  if (!loaded_ && !dl_) return 0;
  int16_t answer = 0;
  if (loaded_ && kind_ == ModuleKind::Win && exit_) answer = exit_(kExitFreeLibrary);
  if (dl_) dlclose(dl_);
  Reset();
  return answer;
}

}  // namespace sim
