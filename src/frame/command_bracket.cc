/*
 * Sends the begin mark, runs the command, then sends the end mark and passes the command's result
 * back unchanged.
 */
#include "frame/command_bracket.h"

#include "host/host.h"
#include "library_state.h"

namespace vorkdemo {

namespace {
void Mark(int16_t mark) {
  // With no current window the mark is skipped, yet the command still runs.
  if (gLibrary.host.currentWindow != 0) HostCommandMark(gLibrary.host.currentWindow, mark);
}
}  // namespace

CommandResult RunInCommandBracket(HotKeyCommand command) {
  Mark(kMarkBegin);
  const CommandResult result = command();
  Mark(kMarkEnd);
  return result;
}

}  // namespace vorkdemo
