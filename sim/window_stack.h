// WindowStack: the stand-in's open editing windows and their order on the
// screen, back to front. Handles are handed out once and never reused, so the
// handle of a closed window stays unknown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor_window.h"

namespace sim {

class WindowStack {
 public:
  // Opens a window in front of all others.
  EditorWindow &Open(std::string fileName, uint16_t kind, TextBuffer text);
  // Closes it; false for an unknown handle.
  bool Close(WindowHandle w);
  // Puts it in front; false for an unknown handle.
  bool BringToFront(WindowHandle w);

  EditorWindow *Find(WindowHandle w);
  const EditorWindow *Find(WindowHandle w) const;
  // The front-most window whose file name is name (letter case ignored, as DOS does).
  EditorWindow *FindByName(std::string_view name);
  EditorWindow *Front();
  const EditorWindow *Front() const;
  WindowHandle FrontHandle() const { return order_.empty() ? 0 : order_.back(); }

  // Back to front.
  const std::vector<WindowHandle> &Order() const { return order_; }
  size_t Count() const { return order_.size(); }

 private:
  std::map<WindowHandle, std::unique_ptr<EditorWindow>> windows_;
  std::vector<WindowHandle> order_;
  WindowHandle nextHandle_ = 1;
};

}  // namespace sim
