// VORKCALL with arbitrary parameter blocks: a run of calls with any number of
// records of any type, integers and logical words of any value, texts of any
// bytes and length; VORKOFF and VORKON among them, and an activation of a
// served window now and then, which carries out the requests left.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/fox_value.h"
#include "support/hosted_library.h"
#include "support/reindent_invariants.h"

namespace {

using sim::FoxValue;

constexpr int kMaxCalls = 24;
constexpr size_t kMaxText = 512;
constexpr size_t kMaxArguments = kMaxParameters;
constexpr int32_t kCommandCount = 45;
constexpr char kOtherTypes[] = "NDTYFGMPQX";

enum class Step : uint8_t { Call, CallAnyNumber, SwitchOff, SwitchOn, Activate, Keys, kMaxValue = Keys };

FoxValue AnyValue(FuzzedDataProvider &input) {
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      return FoxValue::Int(input.ConsumeIntegral<int32_t>());
    case 1: {
      // The logical's flag is its length word: any value, not just 0 or 1.
      FoxValue v;
      v.type = FoxValue::Type::Other;
      v.typeLetter = kValueLogical;
      v.integer = input.ConsumeIntegral<int32_t>();
      return input.ConsumeBool() ? FoxValue::Bool(input.ConsumeBool()) : v;
    }
    case 2:
      return FoxValue::Text(input.ConsumeRandomLengthString(kMaxText));
    default: {
      FoxValue v;
      v.type = FoxValue::Type::Other;
      v.typeLetter = kOtherTypes[input.ConsumeIntegralInRange<size_t>(0, sizeof kOtherTypes - 2)];
      v.integer = input.ConsumeIntegral<int32_t>();
      return v;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  vork_fuzz::HostedLibrary library(input.ConsumeBool() ? vork_fuzz::Binding::Win : vork_fuzz::Binding::Dos);
  library.PlantFaults(input.ConsumeIntegral<uint8_t>(), input.ConsumeIntegral<uint8_t>(),
                      input.ConsumeIntegral<int16_t>());
  sim::Host &host = library.host();
  const WindowHandle w = host.OpenWindow("F.PRG", "IF a\r\nx = 1\r\nENDIF\r\n");
  host.DeliverKeys();
  // VORK_FUZZ_TRACE=1 writes the calls, for reading a finding.
  static const bool trace = std::getenv("VORK_FUZZ_TRACE") != nullptr;
  for (int i = 0; i < kMaxCalls && input.remaining_bytes() > 0; ++i) {
    std::vector<FoxValue> arguments;
    const Step step = input.ConsumeEnum<Step>();
    if (trace && step != Step::Call && step != Step::CallAnyNumber) {
      std::fprintf(stderr, "step %d live %zu\n", static_cast<int>(step), host.memory().LiveCount());
    }
    switch (step) {
      case Step::Call:
        arguments.push_back(FoxValue::Int(input.ConsumeIntegralInRange<int32_t>(0, kCommandCount)));
        [[fallthrough]];
      case Step::CallAnyNumber: {
        const size_t more = input.ConsumeIntegralInRange<size_t>(0, kMaxArguments - arguments.size());
        for (size_t k = 0; k < more; ++k) arguments.push_back(AnyValue(input));
        if (trace) {
          std::fprintf(stderr, "VORKCALL(");
          for (const FoxValue &a : arguments) {
            std::fprintf(stderr, "%c:%d:%s ", a.typeLetter, a.integer, vork_fuzz::Escaped(a.text).c_str());
          }
          std::fprintf(stderr, ") live %zu\n", host.memory().LiveCount());
        }
        host.Call("VORKCALL", arguments, false);
        break;
      }
      case Step::SwitchOff:
        host.Call("VORKOFF");
        break;
      case Step::SwitchOn:
        host.Call("VORKON");
        break;
      case Step::Activate:
        if (host.Window(w) != nullptr) host.ActivateWindow(w);
        host.DeliverKeys();
        break;
      case Step::Keys:
        library.Type("{CTRL+I}{ALT+1}{CTRL+S}");
        break;
    }
    library.CheckScraps();
  }
  host.Call("VORKOFF");
  return 0;
}
