// LibraryModule: one loaded library as FoxPro sees it: found in a shared module
// by dlopen, or handed over in-process by its binding's symbols; attached with the
// host's callbacks; its function table read; its routines called.
//
// MS-DOS form: the data symbol "LibraryHeader" (signature "FAPI") holds the
// table and the attach routine; routines are called directly.
// Windows form: "DISPATCHAPI" attaches, gives the table and calls routines by
// entry index; "WEP" is called when the module is unloaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/dos_library_header.h"
#include "kit/tool_line_class.h"
#include "kit/tool_options.h"
#include "kit/win_dispatch.h"
#include "os/module.h"

namespace sim {

enum class ModuleKind { Dos, Win };

// One entry of the function table, as read at load.
struct TableEntry {
  std::string name;
  int16_t parameterCount = 0;
  std::string descriptor;
  bool hasRoutine = false;
};

// Limits on what the host reads from a table, so a broken one cannot run away.
inline constexpr int kMaxTableEntries = 256;
inline constexpr size_t kMaxTableText = 256;

class LibraryModule {
 public:
  LibraryModule() = default;
  ~LibraryModule();
  LibraryModule(const LibraryModule &) = delete;
  LibraryModule &operator=(const LibraryModule &) = delete;

  // Loads the module at path. With freshCopy, a private copy of the file is
  // loaded (its name removed at once, or on Windows, which keeps a loaded
  // module's file, once it is unloaded), so every load gets fresh static
  // state even where the dynamic loader would hand back the module already in
  // memory. The kind is told by the symbols found. Attaches and reads the table.
  bool Load(const std::string &path, bool freshCopy, const HostCallbacks *host,
            const DosCallForms *dos, const WinCallForms *win, std::string *error);
  // In-process forms, for tests linked with a binding.
  bool Adopt(const DosLibraryHeader *header, const HostCallbacks *host, const DosCallForms *dos,
             std::string *error);
  bool Adopt(DispatchEntry dispatch, ExitEntry exit, const HostCallbacks *host,
             const WinCallForms *win, std::string *error);

  bool loaded() const { return loaded_; }
  ModuleKind kind() const { return kind_; }
  const std::string &path() const { return path_; }
  const std::vector<TableEntry> &entries() const { return entries_; }
  // Whether the table's link to a further table was set.
  bool hasFurtherTable() const { return furtherTable_; }
  // The tool option entry a module file exports beside its table; null when
  // it exports none (and for the in-process forms).
  ToolOptionEntry toolOption() const { return toolOption_; }
  // The line classifier it exports beside them; null as toolOption().
  ToolLineClassEntry lineClass() const { return lineClass_; }

  // Calls entry index with the parameters.
  void Call(int index, ParameterBlock *parameters) const;
  // Unloads: WEP (Windows form), then dlclose. Gives WEP's answer (0 for DOS).
  int16_t Unload();

 private:
  bool ReadTable(const FunctionTable *table, std::string *error);
  void Reset();
  void RemoveCopy();

  bool loaded_ = false;
  ModuleKind kind_ = ModuleKind::Dos;
  std::string path_;
  os::Module module_;
  // The private copy still to remove once unloaded (Windows).
  std::string copy_;
  const FunctionTable *table_ = nullptr;
  DispatchEntry dispatch_ = nullptr;
  ExitEntry exit_ = nullptr;
  std::vector<TableEntry> entries_;
  bool furtherTable_ = false;
  ToolOptionEntry toolOption_ = nullptr;
  ToolLineClassEntry lineClass_ = nullptr;
};

}  // namespace sim
