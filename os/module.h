// A shared module (a .so, a DLL) loaded into the program, and its symbols.
#pragma once

#include <string>

namespace os {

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
