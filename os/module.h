// A shared module (a .so, a DLL) loaded into the program, and its symbols.
#pragma once

#include <string>

namespace os {

// How the system's module files end.
#ifdef _WIN32
inline constexpr char kModuleSuffix[] = ".dll";
#else
inline constexpr char kModuleSuffix[] = ".so";
#endif

// Private copies of module files, each a name of its own so that every load
// gets fresh static state, are made under this prefix in the temporary
// folder. A copy is removed as soon as it is loaded where the system allows
// it (POSIX), else once it is unloaded (Windows keeps a loaded module's
// file); RemoveLeftModuleCopies removes those whose program ended with its
// copy still loaded (killed, stopped by Ctrl+C), never one a running program
// has.
std::string ModuleCopyPrefix();
void RemoveLeftModuleCopies();

class Module {
 public:
  Module() = default;
  ~Module() { Unload(); }
  Module(Module &&other) noexcept : native_(other.native_) { other.native_ = nullptr; }
  Module &operator=(Module &&other) noexcept {
    if (this != &other) {
      Unload();
      native_ = other.native_;
      other.native_ = nullptr;
    }
    return *this;
  }

  // Loads path with every symbol bound now, kept to itself (no other module
  // binds to its names). False with the loader's words in reason.
  bool Load(const std::string &path, std::string &reason);
  void Unload();
  bool loaded() const { return native_ != nullptr; }
  // Null when the module has no such symbol.
  void *Symbol(const char *name) const;

 private:
  void *native_ = nullptr;
};

}  // namespace os
