// The library fixture with the shorthands the foundation's tests share.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "library_state.h"
#include "support/library_fixture.h"

namespace vork_test {

using sim::FoxValue;

inline FoxValue I(int32_t n) { return FoxValue::Int(n); }
inline FoxValue L(bool b) { return FoxValue::Bool(b); }
inline FoxValue C(std::string s) { return FoxValue::Text(std::move(s)); }

class Foundation : public BothBindings {
 protected:
  FoxValue CallValue(const char *name) { return ValueOf(Call(name)); }
  FoxValue Vorkcall(std::initializer_list<FoxValue> arguments) { return ValueOf(Call("VORKCALL", arguments)); }
  // Switches on (once) and opens a window, so keys reach the library in a served window.
  WindowHandle OpenServed(const std::string &name, std::string_view text) {
    if (!TestFlag(vorkdemo::kEnhancementsOn)) {
      EXPECT_EQ(SwitchOn(), L(true));
    }
    return OpenWindow(name, text);
  }
  bool windows() const { return binding() == Binding::Win; }
};

#define VORK_BOTH_BINDINGS(suite) INSTANTIATE_TEST_SUITE_P(All, suite, kBothBindings, BindingName)

}  // namespace vork_test
