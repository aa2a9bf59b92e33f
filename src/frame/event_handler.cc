#include "frame/event_handler.h"

#include "frame/key_routing.h"
#include "frame/window_activation.h"
#include "library_state.h"

namespace vorkdemo {

uint16_t LibraryEventHandler(WindowHandle window, HostEvent *event) {
  // A nested call (an event while a command runs) leaves the outer call's
  // result word alone.
  if (TestFlag(kHandlerBusy)) return 0;
  FrameState &frame = gLibrary.frame;
  frame.resultWord = 0;
  SetFlag(kHandlerBusy);
  frame.eventWindow = window;
  switch (event->kind) {
    case kEventActivate:
      ActivateWindow(window);
      break;
    case kEventKey:
      SetFlag(kUserActivity);
      RouteKey(*event);
      break;
    case kEventMousePress:
      SetFlag(kUserActivity);
      break;
    default:
      break;
  }
  ClearFlag(kHandlerBusy);
  return frame.resultWord;
}

}  // namespace vorkdemo
