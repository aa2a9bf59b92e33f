// Host: events to the library's routines (keys, mouse presses, idle time),
// the keys it leaves applied to the editor, and the activations that wait
// until the library has returned.
#include "host.h"

#include <algorithm>
#include <span>

#include "editor_keys.h"
#include "host_library_call.h"
#include "key_code.h"

namespace sim {
namespace {

// Activation events one settling may send before the host stops (a library that
// brings windows to the front at every activation would run forever).
constexpr int kMaxActivationRounds = 64;

}  // namespace

HostEvent Host::MakeEvent(uint16_t kind) const {
  HostEvent e{};
  e.kind = kind;
  e.time = machine_.ticks();
  return e;
}

bool Host::Installed(const std::vector<Routine> &routines, uint16_t id) {
  return std::any_of(routines.begin(), routines.end(), [id](const Routine &r) { return r.id == id; });
}

uint16_t Host::DispatchEvent(WindowHandle w, HostEvent &event) {
  uint16_t result = 0;
  const std::vector<Routine> handlers = eventHandlers_;  // a handler may remove itself
  for (const Routine &r : handlers) {
    if (!Installed(eventHandlers_, r.id)) continue;
    LibraryCall call(*this, nullptr);
    result |= r.handler(w, &event);
  }
  return result;
}

void Host::CallIdleRoutines() {
  const std::vector<Routine> routines = idleRoutines_;  // a routine may remove one
  for (const Routine &r : routines) {
    if (!Installed(idleRoutines_, r.id)) continue;
    HostEvent e = MakeEvent(kEventIdle);
    LibraryCall call(*this, nullptr);
    r.idle(&e);
  }
}

void Host::Settle() {
  if (insideLibrary()) return;
  for (int round = 0; activationPending_ && round < kMaxActivationRounds; ++round) {
    activationPending_ = false;
    const WindowHandle front = windows_.FrontHandle();
    if (front == 0) break;
    log_.activations.push_back(front);
    HostEvent e = MakeEvent(kEventActivate);
    DispatchEvent(front, e);
  }
  activationPending_ = false;
  for (WindowHandle h : windows_.Order()) {
    TextBuffer &t = windows_.Find(h)->mutableText();
    if (t.UndoGroupOpen()) t.EndUndoGroup();
  }
}

void Host::QueueKeys(std::span<const KeyCode> keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void Host::DeliverKeys() {
  typingRun_.reset();
  while (!keys_.empty()) {
    const KeyCode key = keys_.front();
    keys_.pop_front();
    DeliverKey(key);
  }
  typingRun_.reset();
}

void Host::DeliverKey(KeyCode key) {
  const WindowHandle w = windows_.FrontHandle();
  HostEvent e = MakeEvent(kEventKey);
  e.key = KeyPart(key);
  e.modifiers = ModifierPart(key);
  const uint16_t result = DispatchEvent(w, e);
  EditorWindow *win = result == 0 ? windows_.Find(w) : nullptr;
  if (win) {
    TextBuffer &t = win->mutableText();
    const TextPos at = win->cursor();
    const bool selected = win->HasSelection();
    const size_t stepsBefore = t.UndoStepCount();
    const KeyCode applied = MakeKeyCode(e.key, e.modifiers);
    t.BeginUndoGroup();
    ApplyEditorKey(*win, applied);
    t.EndUndoGroup();
    // Characters typed one after another in one delivery are one undo step,
    // as a user's typed run is: a long KEYBOARD string keeps one step, not a
    // step a character.
    const bool typed = KindOfEditorKey(applied) == EditorKeyKind::Typing && t.UndoStepCount() == stepsBefore + 1;
    if (typed && !selected && typingRun_ && typingRun_->window == w && typingRun_->end == at) t.JoinLastTwoSteps();
    typingRun_ = typed ? std::optional<TypingRun>(TypingRun{w, win->cursor()}) : std::nullopt;
  } else {
    typingRun_.reset();
  }
  Settle();
  if (hooks_.keyObserver && !insideLibrary()) hooks_.keyObserver(key);
}

void Host::PressKeys(std::span<const KeyCode> keys) {
  QueueKeys(keys);
  DeliverKeys();
}

void Host::PressKey(KeyCode key) {
  QueueKey(key);
  DeliverKeys();
}

void Host::MousePress() {
  HostEvent e = MakeEvent(kEventMousePress);
  DispatchEvent(windows_.FrontHandle(), e);
  Settle();
}

void Host::Idle(uint32_t ticks) {
  for (uint32_t i = 0; i < ticks; ++i) {
    machine_.AdvanceTicks(1);
    CallIdleRoutines();
    Settle();
  }
}

uint16_t Host::SendEvent(WindowHandle w, HostEvent &event) {
  const uint16_t result = DispatchEvent(w, event);
  Settle();
  return result;
}

std::optional<size_t> Host::TakeQueuedChoice() {
  if (choices_.empty()) return std::nullopt;
  const std::optional<size_t> choice = choices_.front();
  choices_.pop_front();
  return choice;
}

}  // namespace sim
