// A fresh library hosted in-process by the stand-in, through either binding.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "kit/dos_library_header.h"
#include "kit/win_dispatch.h"
#include "library_state.h"
#include "sim/host.h"

extern "C" {
extern const DosLibraryHeader LibraryHeader;
intptr_t DISPATCHAPI(uint16_t operation, void *a, void *b);
int16_t WEP(int16_t exitType);
}

namespace vork_test {

using sim::FoxValue;
using sim::ModuleKind;

inline const char *KindName(ModuleKind kind) { return kind == ModuleKind::Dos ? "Dos" : "Win"; }

struct InProcessLibrary {
  explicit InProcessLibrary(ModuleKind kind) {
    ResetLibraryState();
    std::string error;
    const bool loaded = kind == ModuleKind::Dos ? host.LoadLibrary(&LibraryHeader, &error)
                                                : host.LoadLibrary(DISPATCHAPI, WEP, &error);
    EXPECT_TRUE(loaded) << error;
  }

  FoxValue Call(const char *name, std::initializer_list<FoxValue> arguments = {}) {
    sim::CallResult result = host.Call(name, arguments);
    EXPECT_TRUE(result.called) << result.error;
    return result.value.value_or(FoxValue{});
  }
  FoxValue Vorkcall(std::initializer_list<FoxValue> arguments) { return Call("VORKCALL", arguments); }
  void SwitchOn() { EXPECT_EQ(Call("VORKON"), FoxValue::Bool(true)); }

  // Opens a window and switches on, so keys reach the library in a served window.
  WindowHandle OpenServed(const std::string &name, std::string_view text) {
    if (!TestFlag(kEnhancementsOn)) SwitchOn();
    return host.OpenWindow(name, text);
  }
  std::string FrontText() { return host.FrontWindow()->Text(); }

  sim::Host host;
};

// Both builds, for behaviour that must not differ between them.
class BothBuilds : public testing::TestWithParam<ModuleKind> {
 protected:
  InProcessLibrary lib{GetParam()};
};

inline std::string BuildName(const testing::TestParamInfo<ModuleKind> &info) { return KindName(info.param); }

#define VORK_BOTH_BUILDS(suite) \
  INSTANTIATE_TEST_SUITE_P(Builds, suite, testing::Values(ModuleKind::Dos, ModuleKind::Win), vork_test::BuildName)

}  // namespace vork_test
