/*
 * Turns Host::Call into a FunctionCaller, sorting each outcome into a value with true or an error
 * text with false.
 */
#include "script/library_call.h"

namespace script {

// The returned function keeps a reference to host, so host must outlive it.
FunctionCaller LibraryCaller(sim::Host &host) {
  return [&host](const std::string &name, const std::vector<sim::FoxValue> &arguments, sim::FoxValue *result,
                 std::string *error) {
    sim::CallResult call = host.Call(name, std::span<const sim::FoxValue>(arguments.data(), arguments.size()));
    if (!call.called) {
      *error = call.error.empty() ? "'" + name + "' did not run" : call.error;
      return false;
    }
    *result = call.value ? *call.value : sim::FoxValue::Bool(true);
    return true;
  };
}

}  // namespace script
