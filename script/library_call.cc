#include "script/library_call.h"

namespace sim {

FunctionCaller LibraryCaller(Host &host) {
  return [&host](const std::string &name, const std::vector<FoxValue> &arguments, FoxValue *result,
                 std::string *error) {
    CallResult call = host.Call(name, std::span<const FoxValue>(arguments.data(), arguments.size()));
    if (!call.called) {
      *error = call.error.empty() ? "'" + name + "' did not run" : call.error;
      return false;
    }
    *result = call.value ? *call.value : FoxValue::Bool(true);
    return true;
  };
}

}  // namespace sim
