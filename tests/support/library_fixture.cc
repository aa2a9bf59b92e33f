/*
 * Gives a test its own scratch folder and its own sim::Host with the library loaded, and takes
 * both away afterwards. SetUp must come first, because the helpers go through the host it makes
 * and plain file names resolve against the folder it makes current. Calls, windows and keys are
 * passed on to the host, and what goes wrong on the way is reported as a googletest failure.
 * ModuleFixture replaces the load step and keeps the rest.
 */
#include "support/library_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "library_state.h"
#include "sim/key_labels.h"

using namespace vorkdemo;

// The binding symbols linked into the test program.
extern "C" {
extern const DosLibraryHeader LibraryHeader;
intptr_t DISPATCHAPI(uint16_t operation, void *a, void *b);
int16_t WEP(int16_t exitType);
}

namespace vork_test {

// Serves as the name generator of a parameterised suite; googletest accepts letters, digits and
// underscores in such names.
std::string BindingName(const ::testing::TestParamInfo<Binding> &info) {
  return info.param == Binding::Dos ? "Dos" : "Win";
}

void LibraryFixture::SetUp() {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char dir[] = "/tmp/vork-test-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  scratchDir_ = dir;
  previousDir_ = std::filesystem::current_path().string();
  host_ = std::make_unique<sim::Host>();
  Load();  // before the move to the scratch folder: a module path may be relative
  std::filesystem::current_path(scratchDir_);
}

void LibraryFixture::Load() {
  // The library is linked into the test program, so its state outlives the host of the test before
  // and is reset before each load.
  ResetLibraryState();
  std::string error;
  const bool loaded = binding() == Binding::Dos ? host_->LoadLibrary(&LibraryHeader, &error)
                                                : host_->LoadLibrary(&DISPATCHAPI, &WEP, &error);
  ASSERT_TRUE(loaded) << error;
}

// googletest calls this even when SetUp failed part way, so each step first checks that there is
// something to undo.
void LibraryFixture::TearDown() {
  if (host_) {
    // Released before the faults are read, so that misuse during the release is reported too.
    host_->ReleaseLibrary();
    if (expectCleanHost) {
      for (const std::string &fault : host_->memory().faults()) ADD_FAILURE() << "memory handle misuse: " << fault;
      for (const std::string &fault : host_->log().faults) ADD_FAILURE() << "host misuse: " << fault;
    }
    host_.reset();
  }
  // The process leaves the scratch folder before the folder is deleted.
  if (!previousDir_.empty()) std::filesystem::current_path(previousDir_);
  if (!scratchDir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir_, ignored);
  }
}

sim::CallResult LibraryFixture::Call(std::string_view name, std::initializer_list<sim::FoxValue> arguments) {
  return host_->Call(name, arguments);
}

sim::FoxValue LibraryFixture::ValueOf(const sim::CallResult &result) {
  // A call that ran but gave no value reads as .F. and does not fail the test.
  EXPECT_TRUE(result.called) << result.error;
  return result.value.value_or(sim::FoxValue::Bool(false));
}

sim::FoxValue LibraryFixture::SwitchOn() { return ValueOf(Call("VORKON")); }
sim::FoxValue LibraryFixture::SwitchOff() { return ValueOf(Call("VORKOFF")); }
sim::FoxValue LibraryFixture::Version() { return ValueOf(Call("VORKVER")); }

WindowHandle LibraryFixture::OpenWindow(const std::string &fileName, std::string_view text) {
  return host_->OpenWindow(fileName, text);
}

WindowHandle LibraryFixture::ModifyCommand(const std::string &fileName) { return host_->ModifyCommand(fileName); }

sim::EditorWindow &LibraryFixture::Window(WindowHandle w) {
  sim::EditorWindow *window = w == 0 ? host_->FrontWindow() : host_->Window(w);
  if (!window) {
    ADD_FAILURE() << "no window " << w;
    // A window to act on all the same, so the failing test goes on safely.
    static sim::EditorWindow none(0, "", sim::kProgramWindowKind, "");
    return none;
  }
  return *window;
}

std::pair<TextPos, TextPos> LibraryFixture::Selection(WindowHandle w) {
  const sim::EditorWindow &window = Window(w);
  return {window.SelectionStart(), window.SelectionEnd()};
}

void LibraryFixture::SetCursor(sim::LineColumn place, WindowHandle w) {
  sim::EditorWindow &window = Window(w);
  window.MoveCursor(window.PosOf(place));
}

void LibraryFixture::Select(sim::LineColumn from, sim::LineColumn to, WindowHandle w) {
  sim::EditorWindow &window = Window(w);
  window.Select(window.PosOf(from), window.PosOf(to));
}

void LibraryFixture::Type(std::string_view keyText) {
  std::vector<KeyCode> keys;
  std::string error;
  // The whole text is parsed before the first key is pressed, so a bad label means that no key
  // reaches the host.
  ASSERT_TRUE(sim::ParseKeyText(keyText, &keys, &error)) << error;
  host_->PressKeys(keys);
}

void LibraryFixture::WriteFile(const std::string &name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write '" << name << "'";
}

std::string LibraryFixture::ReadFile(const std::string &name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool LibraryFixture::FileExists(const std::string &name) { return std::filesystem::exists(name); }

std::string ModuleFixture::ModulePath(Binding binding) {
  // A non-empty environment variable wins over the folder compiled in: with /b, the Win binding
  // gives /b/vorkdemo-win.so.
  const char *dir = std::getenv("VORK_BIN_DIR");
  std::string base = dir && *dir ? dir : VORK_BIN_DIR;
  return base + (binding == Binding::Dos ? "/vorkdemo-dos.so" : "/vorkdemo-win.so");
}

void ModuleFixture::Load() {
  std::string error;
  ASSERT_TRUE(host().LoadLibrary(ModulePath(binding()), &error)) << error;
}

}  // namespace vork_test
