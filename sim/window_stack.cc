#include "window_stack.h"

#include <algorithm>

#include "ignore_case.h"

namespace sim {

EditorWindow &WindowStack::Open(std::string fileName, uint16_t kind, TextBuffer text) {
  const WindowHandle h = nextHandle_++;
  auto window = std::make_unique<EditorWindow>(h, std::move(fileName), kind, std::move(text));
  EditorWindow &ref = *window;
  windows_.emplace(h, std::move(window));
  order_.push_back(h);
  return ref;
}

bool WindowStack::Close(WindowHandle w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) return false;
  windows_.erase(it);
  std::erase(order_, w);
  return true;
}

bool WindowStack::BringToFront(WindowHandle w) {
  // An unknown handle must stop here, or it would be listed with no window behind it.
  if (!windows_.count(w)) return false;
  std::erase(order_, w);
  order_.push_back(w);
  return true;
}

EditorWindow *WindowStack::Find(WindowHandle w) {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : it->second.get();
}

const EditorWindow *WindowStack::Find(WindowHandle w) const {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : it->second.get();
}

EditorWindow *WindowStack::FindByName(std::string_view name) {
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    EditorWindow *w = Find(*it);
    if (EqualIgnoringCase(w->fileName(), name)) return w;
  }
  return nullptr;
}

// With no windows the front handle is 0, which matches none because handles start at 1, so the
// result is null.
EditorWindow *WindowStack::Front() { return Find(FrontHandle()); }
const EditorWindow *WindowStack::Front() const { return Find(FrontHandle()); }

}  // namespace sim
