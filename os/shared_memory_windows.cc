/*
 * Backs the shared bytes with an unnamed file mapping held by the system's paging file. Create
 * makes the mapping and goes through Open to get a view; the destructor releases the view, then
 * the handle.
 */
#include "os/shared_memory.h"

#include <windows.h>

#include <cstdint>

#include "os/windows_text.h"

namespace os {
namespace {

HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle.native()); }

}  // namespace

SharedMemory::~SharedMemory() {
  if (data_) UnmapViewOfFile(data_);
  if (handle_.valid()) CloseHandle(Native(handle_));
}

bool SharedMemory::Create(size_t size) {
  // Inherited by the workers this process starts; the system takes memory
  // only for the pages written.
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  // Widened first so that the shift by 32 is defined where size_t has 32 bits.
  const auto wide = static_cast<uint64_t>(size);
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, &inherited, PAGE_READWRITE,
                                      static_cast<DWORD>(wide >> 32), static_cast<DWORD>(wide), nullptr);
  if (!mapping) return Failed();
  handle_ = Handle(reinterpret_cast<Handle::Native>(mapping));
  return Open(handle_, size);
}

bool SharedMemory::Open(Handle handle, size_t size) {
  void *view = MapViewOfFile(Native(handle), FILE_MAP_ALL_ACCESS, 0, 0, size);
  if (!view) return Failed();
  data_ = static_cast<char *>(view);
  size_ = size;
  // After Create handle_ is already set; otherwise the handle passed in is adopted, and the
  // destructor closes it.
  if (!handle_.valid()) handle_ = handle;
  return true;
}

}  // namespace os
