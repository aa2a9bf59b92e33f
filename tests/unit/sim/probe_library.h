// A small library of the tests' own, hosted in-process on a sim::Host, that
// records what the host gives it and does on request what a library may do: the
// host model is tested through the kit, as a library reaches it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/dos_library_header.h"
#include "kit/win_dispatch.h"

namespace probe {

struct SeenEvent {
  WindowHandle window;
  uint16_t kind;
  uint16_t key;
  uint16_t modifiers;
  uint32_t time;
  int depth;  // how deep in the probe's own calls the event arrived (1 = not nested)
};

struct ProbeState {
  const HostCallbacks *host = nullptr;
  const DosCallForms *dos = nullptr;
  const WinCallForms *win = nullptr;
  std::vector<SeenEvent> events;
  std::vector<uint32_t> idleTimes;
  std::vector<Value> parameters;  // of the last ECHO call
  std::vector<std::string> texts; // the texts of its character parameters
  uint16_t handlerId = 0, idleId = 0;
  int depth = 0;
  int releases = 0;
  int exits = 0;
  // What the event handler does with a key event; gives the result word.
  std::function<uint16_t(WindowHandle, HostEvent &)> onKey;
  // What the routine DO runs.
  std::function<void()> onDo;
};

ProbeState &State();
void Reset();

// The probe's table: "Probe title", release (-3), ECHO (".?,.?,.?"), NEEDI
// ("I,.?"), INSTALL, REMOVE, DO.
extern const DosLibraryHeader kHeader;
intptr_t Dispatch(uint16_t operation, void *a, void *b);
int16_t Exit(int16_t exitType);

}  // namespace probe
