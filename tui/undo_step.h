// AsOneStep: an edit the user takes back with one undo.
#pragma once

#include "sim/editor_window.h"

namespace tui {

template <typename F>
void AsOneStep(sim::EditorWindow &w, F f) {
  sim::TextBuffer &t = w.mutableText();
  t.BeginUndoGroup();
  f();
  t.EndUndoGroup();
}

}  // namespace tui
