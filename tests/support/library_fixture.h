// Test fixtures that host the library on a fresh sim::Host.
//
// LibraryFixture hosts it in-process, through the binding symbols linked into
// the test program (LibraryHeader of bind/dos, DISPATCHAPI and WEP of bind/win),
// after ResetLibraryState(), so every test starts from the library as loaded.
// ModuleFixture loads the built module files from VORK_BIN_DIR by dlopen, a
// private copy for every test.
//
// Each test runs in a scratch folder of its own (the current directory, where
// the library's files land), removed afterwards. At the end of each test the
// fixture releases the library and expects the host to have seen no misuse of
// memory handles or routines (set expectCleanHost = false where a test causes
// misuse on purpose).
//
//   class Ctrl_Y : public vork_test::LibraryFixture {};
//   TEST_F(Ctrl_Y, DeletesTheCursorLine) {
//     SwitchOn();
//     OpenWindow("A.PRG", "one\r\ntwo\r\n");
//     Type("{CTRL+Y}");
//     EXPECT_EQ(Text(), "two\r\n");
//   }
//
// For both bindings: derive from BothBindings and use TEST_P with
// INSTANTIATE_TEST_SUITE_P(All, Name, vork_test::kBothBindings).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "sim/host.h"

namespace vork_test {

enum class Binding { Dos, Win };
inline const auto kBothBindings = ::testing::Values(Binding::Dos, Binding::Win);
std::string BindingName(const ::testing::TestParamInfo<Binding> &info);

// Arguments for Call and VorkCall: integers, logicals, texts as they are written.
inline sim::FoxValue Fox(int32_t n) { return sim::FoxValue::Int(n); }
inline sim::FoxValue Fox(bool b) { return sim::FoxValue::Bool(b); }
inline sim::FoxValue Fox(const char *s) { return sim::FoxValue::Text(s); }
inline sim::FoxValue Fox(std::string s) { return sim::FoxValue::Text(std::move(s)); }
inline sim::FoxValue Fox(sim::FoxValue v) { return v; }

class LibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The binding SetUp loads; BothBindings takes it from the test's parameter.
  virtual Binding binding() const { return Binding::Dos; }
  // Loads the library into the fresh host; ModuleFixture loads the module file.
  virtual void Load();

  sim::Host &host() { return *host_; }
  sim::Machine &machine() { return host_->machine(); }
  sim::HandleTable &memory() { return host_->memory(); }
  sim::HostLog &log() { return host_->log(); }

  // ---- the library's functions ----------------------------------------------
  sim::CallResult Call(std::string_view name, std::initializer_list<sim::FoxValue> arguments = {});
  // VORKON(), VORKOFF(), VORKVER(): the value given (a failed call fails the test).
  sim::FoxValue SwitchOn();
  sim::FoxValue SwitchOff();
  sim::FoxValue Version();
  // VORKCALL(n [, v [, x]]): the value given, .F. when none.
  template <typename... Args>
  sim::FoxValue VorkCall(int32_t command, Args &&...args) {
    return ValueOf(Call("VORKCALL", {Fox(command), Fox(std::forward<Args>(args))...}));
  }
  // The value a call gave; fails the test when the call did not run.
  sim::FoxValue ValueOf(const sim::CallResult &result);

  // ---- windows ----------------------------------------------------------------
  // Opens a program window with the text (nothing read), in front; the
  // activation has been handled when it returns.
  WindowHandle OpenWindow(const std::string &fileName, std::string_view text = {});
  // MODIFY COMMAND: opens the file.
  WindowHandle ModifyCommand(const std::string &fileName);
  // The window, the front one for 0; fails the test when there is none.
  sim::EditorWindow &Window(WindowHandle w = 0);
  std::string Text(WindowHandle w = 0) { return Window(w).Text(); }
  TextPos Cursor(WindowHandle w = 0) { return Window(w).cursor(); }
  sim::LineColumn CursorLineColumn(WindowHandle w = 0) { return Window(w).LineColumnOf(Cursor(w)); }
  // The selection as [start, end); equal when empty.
  std::pair<TextPos, TextPos> Selection(WindowHandle w = 0);
  std::string SelectedText(WindowHandle w = 0) { return Window(w).SelectedText(); }
  void SetCursor(sim::LineColumn place, WindowHandle w = 0);
  void SetCursor(TextPos pos, WindowHandle w = 0) { Window(w).MoveCursor(pos); }
  void Select(sim::LineColumn from, sim::LineColumn to, WindowHandle w = 0);

  // ---- keys and time ----------------------------------------------------------
  // Presses the keys of a KEYBOARD text ("ab{CTRL+Y}{F2}1"); an unknown label
  // fails the test.
  void Type(std::string_view keyText);
  void Press(KeyCode key) { host_->PressKey(key); }
  void Idle(uint32_t ticks) { host_->Idle(ticks); }

  // ---- files in the scratch folder ----------------------------------------------
  void WriteFile(const std::string &name, std::string_view bytes);
  // The file's bytes; empty when it does not exist (see FileExists).
  std::string ReadFile(const std::string &name);
  bool FileExists(const std::string &name);
  const std::string &scratchDir() const { return scratchDir_; }

  bool expectCleanHost = true;

 private:
  std::unique_ptr<sim::Host> host_;
  std::string scratchDir_;
  std::string previousDir_;
};

// The same tests for both bindings.
class BothBindings : public LibraryFixture, public ::testing::WithParamInterface<Binding> {
 protected:
  Binding binding() const override { return GetParam(); }
};

// The built module files, loaded as FoxPro loads them (dlopen of a private copy).
class ModuleFixture : public LibraryFixture {
 protected:
  void Load() override;
  // The module file of the binding.
  static std::string ModulePath(Binding binding);
};

class ModuleBothBindings : public ModuleFixture, public ::testing::WithParamInterface<Binding> {
 protected:
  Binding binding() const override { return GetParam(); }
};

}  // namespace vork_test
