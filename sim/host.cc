/*
 * Loads a library, calls its functions by name and releases it, for the one Host alive. A call
 * runs from the table lookup through the argument checks to a parameter block, whose texts live in
 * memory handles the host frees once the routine has returned. Failures before the routine runs
 * come back as an error text with called still false. Loading first releases the library loaded
 * before, and both are refused while library code is running.
 */
#include "host.h"

#include <cctype>
#include <stdexcept>

#include "host_library_call.h"
#include "ignore_case.h"
#include "kit_callbacks.h"

namespace sim {
namespace {

// Set by the constructor and cleared by the destructor. The callbacks can reach just one Host, so
// the constructor throws rather than replace a living one.
Host *gActive = nullptr;

// Width the host gives the integers it passes.
constexpr uint16_t kIntegerWidth = 10;
// The most the 16-bit length word of a Value can hold.
constexpr size_t kMaxCharacterArgument = 0xFFFF;

const char *TypeName(char letter) {
  switch (letter) {
    case kValueInteger: return "integer";
    case kValueLogical: return "logical";
    case kValueCharacter: return "character";
    default: return "value";
  }
}

// Checks arguments against a descriptor such as "I,.?,.?": one item per
// parameter, '.' before an optional one, then its type letter ('?' any).
std::string CheckArguments(const TableEntry &entry, std::span<const FoxValue> arguments) {
  std::vector<std::string> items;
  // An empty descriptor leaves no items, so a single argument is already too many. "I,.?" gives
  // "I" and ".?", the last pushed after the loop as no comma follows it.
  if (!entry.descriptor.empty()) {
    std::string item;
    for (char c : entry.descriptor) {
      if (c == ',') {
        items.push_back(item);
        item.clear();
      } else {
        item += c;
      }
    }
    items.push_back(item);
  }
  if (arguments.size() > items.size()) return "too many arguments for '" + entry.name + "'";
  for (size_t i = 0; i < items.size(); ++i) {
    const bool optional = !items[i].empty() && items[i][0] == '.';
    const char type = items[i].empty() ? '?' : static_cast<char>(std::toupper(items[i].back()));
    if (i >= arguments.size()) {
      if (!optional) return "missing argument " + std::to_string(i + 1) + " of '" + entry.name + "'";
      continue;
    }
    const FoxValue &a = arguments[i];
    const bool fits = type == '?' || (type == kValueInteger || type == 'N' ? a.type == FoxValue::Type::Integer
                                      : type == kValueLogical           ? a.type == FoxValue::Type::Logical
                                      : type == kValueCharacter         ? a.type == FoxValue::Type::Character
                                                                        : true);
    if (!fits) {
      return "argument " + std::to_string(i + 1) + " of '" + entry.name + "' must be " +
             TypeName(type == 'N' ? static_cast<char>(kValueInteger) : type);
    }
  }
  return {};
}

}  // namespace

Host::Host() {
  if (gActive) throw std::logic_error("a sim::Host exists already");
  gActive = this;
}

Host::~Host() {
  // The release comes while gActive still points here, as the release entry may call back into the
  // host.
  if (module_.loaded()) ReleaseLibrary();
  gActive = nullptr;
}

Host *Host::Active() { return gActive; }

bool Host::LoadLibrary(const std::string &path, std::string *error, bool freshCopy) {
  if (insideLibrary()) {
    if (error) *error = "cannot load a library while the library runs";
    return false;
  }
  // The old library goes first, so it is gone even when the new one fails to load.
  if (module_.loaded()) ReleaseLibrary();
  return module_.Load(path, freshCopy, &KitCallbacks(), &KitDosForms(), &KitWinForms(), error);
}

bool Host::LoadLibrary(const DosLibraryHeader *header, std::string *error) {
  if (insideLibrary()) {
    if (error) *error = "cannot load a library while the library runs";
    return false;
  }
  if (module_.loaded()) ReleaseLibrary();
  return module_.Adopt(header, &KitCallbacks(), &KitDosForms(), error);
}

bool Host::LoadLibrary(DispatchEntry dispatch, ExitEntry exit, std::string *error) {
  if (insideLibrary()) {
    if (error) *error = "cannot load a library while the library runs";
    return false;
  }
  if (module_.loaded()) ReleaseLibrary();
  return module_.Adopt(dispatch, exit, &KitCallbacks(), &KitWinForms(), error);
}

CallResult Host::Call(std::string_view name, std::span<const FoxValue> arguments, bool checkDescriptor) {
  CallResult result;
  if (!module_.loaded()) {
    result.error = "no library loaded";
    return result;
  }
  const std::vector<TableEntry> &entries = module_.entries();
  int index = -1;
  // Where entries share a name, the first in the table wins.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (EqualIgnoringCase(entries[i].name, name)) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) {
    result.error = "no function '" + std::string(name) + "' in the library";
    return result;
  }
  const TableEntry &entry = entries[static_cast<size_t>(index)];
  if (!entry.hasRoutine) {
    result.error = "function '" + entry.name + "' has no routine";
    return result;
  }
  if (checkDescriptor) {
    result.error = CheckArguments(entry, arguments);
    if (!result.error.empty()) return result;
  }
  // Needed for calls with checkDescriptor false, where nothing else bounds the writes to
  // block.values below.
  if (arguments.size() > kMaxParameters) {
    result.error = "too many arguments for '" + entry.name + "'";
    return result;
  }

  ParameterBlock block{};
  block.count = static_cast<uint16_t>(arguments.size());
  // The handles allocated so far: the early returns below must free them, as no routine will run
  // to use them.
  std::vector<MemHandle> texts;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const FoxValue &a = arguments[i];
    Value &v = block.values[i];
    switch (a.type) {
      case FoxValue::Type::Integer:
        v.type = kValueInteger;
        v.width = kIntegerWidth;
        v.integer = a.integer;
        break;
      case FoxValue::Type::Logical:
        v.type = kValueLogical;
        v.length = a.logical ? 1 : 0;
        break;
      case FoxValue::Type::Character: {
        if (a.text.size() > kMaxCharacterArgument) {
          for (MemHandle h : texts) memory_.FreeForHost(h);
          result.error = "argument " + std::to_string(i + 1) + " is longer than 65,535 bytes";
          return result;
        }
        const MemHandle handle = memory_.AllocForHost(a.text);
        if (handle == 0) {
          for (MemHandle h : texts) memory_.FreeForHost(h);
          result.error = "no memory for argument " + std::to_string(i + 1);
          return result;
        }
        v.type = kValueCharacter;
        v.length = static_cast<uint16_t>(a.text.size());
        v.handle = handle;
        texts.push_back(handle);  // not v.handle: no reference may bind to a packed field
        break;
      }
      case FoxValue::Type::Other:
        v.type = a.typeLetter;
        v.integer = a.integer;
        break;
    }
  }
  {
    // The inner block ends the bracket as soon as the routine returns, because Settle must run
    // outside the library to send a waiting activation.
    LibraryCall call(*this, &result);
    module_.Call(index, &block);
  }
  // The routine may read its argument texts until it returns, so they are freed only now.
  for (MemHandle h : texts) memory_.FreeForHost(h);
  result.called = true;
  Settle();
  return result;
}

bool Host::SetToolOption(uint16_t option, int32_t value) {
  // With no library or no such entry the pointer is null and the option is refused; of the entry's
  // answers only 1 counts as success.
  const ToolOptionEntry entry = module_.loaded() ? module_.toolOption() : nullptr;
  return entry && entry(option, value) == 1;
}

// The release entry runs first, which gives the library its chance to remove its own routines.
// What is still installed after that is recorded and dropped, and only then is the module
// unloaded.
bool Host::ReleaseLibrary() {
  if (!module_.loaded()) return false;
  if (insideLibrary()) {
    // Unloading now would take away code that still has to return.
    Fault("release of the library while it runs");
    return false;
  }
  const std::vector<TableEntry> &entries = module_.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    // Just the first release entry that has a routine is called, and its result is discarded.
    // Leaving the loop body also ends the LibraryCall before the module goes.
    if (entries[i].parameterCount != kReleaseEntryCount || !entries[i].hasRoutine) continue;
    ParameterBlock block{};
    CallResult result;
    LibraryCall call(*this, &result);
    module_.Call(static_cast<int>(i), &block);
    break;
  }
  if (!eventHandlers_.empty()) Fault("event handler still installed at release");
  if (!idleRoutines_.empty()) Fault("idle routine still installed at release");
  // Cleared before Unload, since the routines belong to the library and must not be called once it
  // is gone.
  eventHandlers_.clear();
  idleRoutines_.clear();
  // Read before Unload, while the module still stands for the loaded library; for other kinds than
  // Win the exit answer is left empty.
  const bool win = module_.kind() == ModuleKind::Win;
  const int16_t answer = module_.Unload();
  lastExitAnswer_ = win ? std::optional<int16_t>(answer) : std::nullopt;
  Settle();
  return true;
}

}  // namespace sim
