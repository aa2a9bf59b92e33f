/*
 * Keeps one dlopen handle in native_, which Load fills, Symbol searches and Unload gives back and
 * clears, so unloading twice does nothing.
 */
#include "os/module.h"

#include <dlfcn.h>

#include "os/folder.h"

namespace os {

std::string ModuleCopyPrefix() { return TempFolder() + "/vork-module-"; }

// Each copy's name is removed once it is loaded.
void RemoveLeftModuleCopies() {}

bool Module::Load(const std::string &path, std::string &reason) {
  Unload();
  native_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (native_) return true;
  const char *why = dlerror();
  // dlerror may return null, which a std::string cannot be assigned from.
  reason = why ? why : "unknown error";
  return false;
}

void Module::Unload() {
  if (native_) dlclose(native_);
  native_ = nullptr;
}

void *Module::Symbol(const char *name) const { return native_ ? dlsym(native_, name) : nullptr; }

}  // namespace os
