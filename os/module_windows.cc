#include "os/module.h"

#include <windows.h>

#include <charconv>
#include <string_view>
#include <vector>

#include "os/folder.h"
#include "os/windows_text.h"

namespace os {
namespace {

std::string SystemWords(DWORD error) {
  wchar_t *words = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t *>(&words), 0, nullptr);
  std::wstring text(words ? words : L"", length);
  LocalFree(words);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
  if (text.empty()) return "error " + std::to_string(error);
  return Narrow(text);
}

constexpr std::string_view kCopyStem = "vork-module-";

// Whether the process is gone; a number now another program's is taken for
// running, so its copy stays.
bool Ended(DWORD process) {
  const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, process);
  if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  const bool ended = WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
  CloseHandle(h);
  return ended;
}

}  // namespace

// The process number in the name tells whose copy it is.
std::string ModuleCopyPrefix() {
  return TempFolder() + "/" + std::string(kCopyStem) + std::to_string(GetCurrentProcessId()) + "-";
}

void RemoveLeftModuleCopies() {
  const std::string folder = TempFolder();
  std::vector<std::string> names;
  if (!ListFolder(folder, names)) return;
  for (const std::string &name : names) {
    if (!name.starts_with(kCopyStem)) continue;
    DWORD process = 0;
    const char *digits = name.data() + kCopyStem.size();
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), process);
    if (error != std::errc() || end == digits || *end != '-' || process == GetCurrentProcessId()) continue;
    // A copy still loaded refuses removal, whoever has it.
    if (Ended(process)) DeleteFileW(WidePath(folder + "/" + name).c_str());
  }
}

bool Module::Load(const std::string &path, std::string &reason) {
  Unload();
  // No dialog box for a module that cannot be loaded: the reason comes back.
  const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // A name without an extension gets ".dll" from the loader, unless it ends
  // in a dot (the stand-in loads private copies named without one). The
  // loader takes no \\?\ prefix.
  std::wstring wide = Wide(path);
  const size_t base = wide.find_last_of(L"\\/");
  if (wide.find(L'.', base == std::wstring::npos ? 0 : base) == std::wstring::npos) wide += L'.';
  native_ = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const DWORD why = GetLastError();
  SetErrorMode(previous);
  if (native_) return true;
  reason = path + ": " + SystemWords(why);
  return false;
}

void Module::Unload() {
  if (native_) FreeLibrary(static_cast<HMODULE>(native_));
  native_ = nullptr;
}

void *Module::Symbol(const char *name) const {
  if (!native_) return nullptr;
  return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(native_), name));
}

}  // namespace os
