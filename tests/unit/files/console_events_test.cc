// Ctrl+C and Ctrl+Break on Windows end a program as the system's own handler
// would, and first remove what it registered: the temporary file of a save in
// the middle of its write, the language server's scratch folder. The events
// come through a console of the test's own (Wine gives a program started from
// pipes none). Ctrl+Break, the console closed, log-off and shut-down cannot
// be made under Wine.
// POSIX meets the same with signals (user_file_posix_test.cc).
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim/user_file.h"
#include "unit/files/user_file_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char *kStoppedFile = "VORK_STOPPED_FILE";
// The event the child sets once it is in the middle of the write.
constexpr const char *kMidWriteEvent = "VORK_MID_WRITE_EVENT";

// Wine's console generates no Ctrl+Break (ERROR_INVALID_HANDLE); it takes
// the Ctrl+C road in the program.
struct ConsoleEvent {
  const char *name;
  DWORD event;
};
constexpr ConsoleEvent kEvents[] = {{"Ctrl+C", CTRL_C_EVENT}};

// The test takes the events it sends without ending.
BOOL WINAPI KeepGoing(DWORD) { return TRUE; }

// A console the test and what it starts share, so an event reaches them all.
void OwnConsole() {
  static const bool made = [] {
    FreeConsole();
    return AllocConsole() && SetConsoleCtrlHandler(KeepGoing, TRUE);
  }();
  ASSERT_TRUE(made);
}

// A program started on the test's console, its standard output a pipe the
// test reads, its standard input one the test writes.
class Started {
 public:
  bool Start(std::wstring command) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    if (!CreatePipe(&childIn, &toChild_, &inherit, 0) || !CreatePipe(&fromChild_, &childOut, &inherit, 0)) return false;
    SetHandleInformation(toChild_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromChild_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = childIn;
    start.hStdOutput = childOut;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const bool started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process_);
    CloseHandle(childIn);
    CloseHandle(childOut);
    return started;
  }
  ~Started() {
    if (process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
    }
    for (HANDLE h : {toChild_, fromChild_, process_.hProcess, process_.hThread}) {
      if (h) CloseHandle(h);
    }
  }
  void Write(const std::string &bytes) {
    DWORD put = 0;
    WriteFile(toChild_, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  }
  // Up to n bytes, or fewer at the end.
  std::string Read(size_t n) {
    std::string got;
    char c;
    DWORD one = 0;
    while (got.size() < n && ReadFile(fromChild_, &c, 1, &one, nullptr) && one == 1) got += c;
    return got;
  }
  DWORD Wait() {
    WaitForSingleObject(process_.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return status;
  }

 private:
  HANDLE toChild_ = nullptr, fromChild_ = nullptr;
  PROCESS_INFORMATION process_{};
};

std::wstring ThisProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(path, length);
}

using ConsoleEvents = vork_test::UserFileFixture;

// Run by SaveStoppedMidWrite in a process of its own: it saves the file named
// in the environment, and in the middle of the new text tells the test and
// waits for the event.
TEST(ConsoleEventsChild, DISABLED_SavesAndStopsMidWrite) {
  const char *name = std::getenv(kStoppedFile);
  ASSERT_NE(name, nullptr);
  struct Source {
    int calls = 0;
    static size_t Next(void *context, const char **piece) {
      static const std::string block(65536, 'n');
      if (static_cast<Source *>(context)->calls++ == 1) {
        SetEvent(OpenEventA(EVENT_MODIFY_STATE, FALSE, std::getenv(kMidWriteEvent)));
        for (;;) WaitForSingleObject(GetCurrentProcess(), INFINITE);
      }
      *piece = block.data();
      return block.size();
    }
  } source;
  sim::ReplaceUserFile(name, sim::ByteSource{Source::Next, &source});
}

TEST_F(ConsoleEvents, SaveStoppedMidWriteLeavesNoTemporaryFile) {
  OwnConsole();
  const std::string file = Path("A.PRG");
  const std::string eventName = "vork-mid-write-" + std::to_string(GetCurrentProcessId());
  const HANDLE midWrite = CreateEventA(nullptr, FALSE, FALSE, eventName.c_str());
  ASSERT_NE(midWrite, nullptr);
  SetEnvironmentVariableA(kMidWriteEvent, eventName.c_str());
  SetEnvironmentVariableA(kStoppedFile, file.c_str());
  for (const ConsoleEvent &e : kEvents) {
    SCOPED_TRACE(e.name);
    Put(file, "original\r\n");
    Started child;
    ASSERT_TRUE(child.Start(L"\"" + ThisProgram() +
                            L"\" --gtest_also_run_disabled_tests --gtest_filter=ConsoleEventsChild.*"));
    ASSERT_EQ(WaitForSingleObject(midWrite, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(vork_test::Leftovers(dir_).empty()) << "the save has its temporary file";
    ASSERT_TRUE(GenerateConsoleCtrlEvent(e.event, 0)) << GetLastError();
    child.Wait();  // it waits for nothing else
    EXPECT_EQ(Get(file), "original\r\n");
    EXPECT_TRUE(vork_test::Leftovers(dir_).empty());
  }
  CloseHandle(midWrite);
}

// The server made its scratch folder before it answers anything.
TEST_F(ConsoleEvents, TheServersScratchFolderGoes) {
  OwnConsole();
  const std::string request = R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})";
  const std::string framed = "Content-Length: " + std::to_string(request.size()) + "\r\n\r\n" + request;
  const fs::path vork = fs::path(VORK_BIN_DIR) / "vork.exe";
  for (const ConsoleEvent &e : kEvents) {
    SCOPED_TRACE(e.name);
    SetEnvironmentVariableA("TMPDIR", dir_.string().c_str());
    Started server;
    ASSERT_TRUE(server.Start(L"\"" + vork.wstring() + L"\" lsp"));
    server.Write(framed);
    ASSERT_EQ(server.Read(std::string("Content-Length:").size()), "Content-Length:");
    bool scratch = false;
    for (const auto &entry : fs::directory_iterator(dir_)) {
      scratch = scratch || entry.path().filename().string().starts_with("vork-lsp-");
    }
    EXPECT_TRUE(scratch);
    ASSERT_TRUE(GenerateConsoleCtrlEvent(e.event, 0)) << GetLastError();
    server.Wait();  // its input is still open
    // The module's private copy stays while loaded; the next load removes it.
    for (const auto &entry : fs::directory_iterator(dir_)) {
      EXPECT_TRUE(entry.path().filename().string().starts_with("vork-module-")) << entry.path();
    }
  }
}

}  // namespace
#endif
