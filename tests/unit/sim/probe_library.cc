/*
 * Keeps one shared state object that the library's routines and handlers write and the tests read.
 * An attach through AttachDos or Dispatch must come first: it stores the host's callbacks and
 * exactly one of the two sets of call forms, and that choice decides how INSTALL registers its
 * handlers. Events then arrive in Handler and Idle, while table routines are run by their index in
 * kEntries. REMOVE and the release entry hand the registrations back and zero the ids.
 */
#include "probe_library.h"

#include <cstring>

namespace probe {
namespace {

ProbeState gState;

// Counts nesting for as long as it is in scope, so every return path takes the count down again.
// An event sent straight to Handler is recorded at depth 1, and one that arrives while DO or ECHO
// is running at depth 2.
struct Depth {
  Depth() { ++gState.depth; }
  ~Depth() { --gState.depth; }
};

uint16_t Handler(WindowHandle w, HostEvent *e) {
  Depth d;
  gState.events.push_back({w, e->kind, e->key, e->modifiers, e->time, gState.depth});
  // The event has already been recorded at this point. Returning before onKey keeps a hook that
  // itself causes events from being entered again.
  if (gState.depth > 1) return 0;  // busy, as the library answers nested events
  if (e->kind == kEventKey && gState.onKey) return gState.onKey(w, *e);
  return 0;
}

uint16_t Idle(HostEvent *e) {
  if (e->kind == kEventIdle) gState.idleTimes.push_back(uint32_t{e->time});
  return 0;
}

void Title(ParameterBlock *) {}

void Release(ParameterBlock *) {
  ++gState.releases;
  // An id of 0 means nothing is registered, either because INSTALL never ran or because REMOVE
  // already did its work.
  if (gState.handlerId) gState.host->RemoveEventHandler(gState.handlerId);
  if (gState.idleId) gState.host->RemoveIdleRoutine(gState.idleId);
  gState.handlerId = gState.idleId = 0;
}

// Gives its first parameter back as it came; records all of them.
void Echo(ParameterBlock *p) {
  Depth d;
  gState.parameters.assign(p->values, p->values + p->count);
  gState.texts.clear();
  for (int i = 0; i < p->count; ++i) {
    const Value &v = p->values[i];
    if (v.type != kValueCharacter) {
      // An empty text stands in for a parameter of another type, so texts[i] and parameters[i]
      // speak of the same argument.
      gState.texts.emplace_back();
      continue;
    }
    // The characters live in a host memory block, and its pointer is taken only while the handle
    // is locked. The copy goes by the value's length and not by a terminating zero.
    gState.host->LockHandle(v.handle);
    gState.texts.emplace_back(static_cast<const char *>(gState.host->HandlePtr(v.handle)), size_t{v.length});
    gState.host->UnlockHandle(v.handle);
  }
  if (p->count == 0) return;
  if (p->values[0].type == kValueCharacter) {
    gState.host->ReturnString(gState.texts[0].c_str());
  } else {
    gState.host->ReturnValue(&p->values[0]);
  }
}

void NeedInteger(ParameterBlock *) {}

void Install(ParameterBlock *) {
  if (gState.win) {
    gState.idleId = gState.win->InstallIdleRoutine(Idle, 1);
    gState.handlerId = gState.win->InstallEventHandler(Handler, 1);
  } else {
    gState.idleId = gState.dos->InstallIdleRoutine(Idle);
    gState.handlerId = gState.dos->InstallEventHandler(Handler);
  }
}

void Remove(ParameterBlock *) {
  gState.host->RemoveIdleRoutine(gState.idleId);
  gState.host->RemoveEventHandler(gState.handlerId);
  gState.idleId = gState.handlerId = 0;
}

void Do(ParameterBlock *) {
  Depth d;
  if (gState.onDo) gState.onDo();
}

// The order is part of the contract: kDispatchCall uses a row's position as the routine's number,
// so 2 runs Echo. A new row in the middle would shift the numbers after it.
const FunctionEntry kEntries[] = {
    {"Probe title", Title, 0, ""},   {"\xC4\xC4\xC4", Release, kReleaseEntryCount, ""},
    {"ECHO", Echo, 3, ".?,.?,.?"},   {"NEEDI", NeedInteger, 2, "I,.?"},
    {"INSTALL", Install, 0, ""},     {"REMOVE", Remove, 0, ""},
    {"DO", Do, 0, ""},
};
const FunctionTable kTable = {nullptr, static_cast<int16_t>(sizeof kEntries / sizeof kEntries[0]), kEntries};

void AttachDos(const HostCallbacks *host, const DosCallForms *forms) {
  gState.host = host;
  gState.dos = forms;
  // Cleared because Install looks at win alone to choose the form. A pointer left from an earlier
  // attach would send it down the wrong branch.
  gState.win = nullptr;
}

}  // namespace

const DosLibraryHeader kHeader = {{'F', 'A', 'P', 'I'}, kHostCallbacksVersion, &kTable, AttachDos};

intptr_t Dispatch(uint16_t operation, void *a, void *b) {
  switch (operation) {
    case kDispatchAttach:
      gState.host = static_cast<const HostCallbacks *>(a);
      gState.win = static_cast<const WinCallForms *>(b);
      gState.dos = nullptr;
      return 1;
    case kDispatchFunctionTable: return reinterpret_cast<intptr_t>(&kTable);
    // The routine's index travels in the pointer argument itself and is never dereferenced. It
    // must be below the row count given in kTable.
    case kDispatchCall: kEntries[reinterpret_cast<intptr_t>(a)].routine(static_cast<ParameterBlock *>(b)); return 0;
    default: return 0;
  }
}

int16_t Exit(int16_t) {
  ++gState.exits;
  return 1;
}

ProbeState &State() { return gState; }
// Drops the host and call form pointers along with the records, so the library has to be attached
// again before its routines are used.
void Reset() { gState = ProbeState{}; }

}  // namespace probe
