// HostedLibrary: the library hosted in-process on a fresh stand-in for one
// fuzz input, switched on, in a scratch folder the process keeps. Misuse the
// stand-in notices (memory handles, routines) is a finding: Check() stops the
// fuzzer with the message, as a sanitizer report would.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "sim/host.h"

namespace vork_fuzz {

// Stops the run with the message when the condition is false.
void Require(bool condition, std::string_view what);

// Moves the process into a scratch folder of its own (once) and empties it;
// the library's files land there.
void EnterScratchFolder();

enum class Binding { Dos, Win };

class HostedLibrary {
 public:
  explicit HostedLibrary(Binding binding = Binding::Dos);  // loads the binding and calls VORKON
  ~HostedLibrary(); // releases the library and checks the host is clean

  sim::Host &host() { return host_; }
  sim::CallResult VorkCall(std::initializer_list<sim::FoxValue> arguments);
  // Presses the keys of a KEYBOARD text ("{CTRL+I}").
  void Type(std::string_view keyText);
  // Every scrap's length fits its block.
  void CheckScraps();
  // Plants the faults a fuzz input chose: the n-th memory request failing (0:
  // none), and the n-th file operation failing or moving only some bytes.
  void PlantFaults(uint8_t memoryRequest, uint8_t fileOperation, int16_t fileAnswer);

 private:
  sim::Host host_;
};

}  // namespace vork_fuzz
