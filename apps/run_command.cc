// vork run SCRIPT|-: runs a script against the host stand-in and prints its
// transcript (see sim/script_session.h).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "sim/script_session.h"
#include "subcommands.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFaultStatus = 3;
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kFaultStackBytes = 64 * 1024;

std::atomic<size_t> gLine{0};

// Writes n in decimal with write(2): nothing else is safe in a signal handler.
void WriteNumber(size_t n) {
  constexpr size_t kDecimalBase = 10;
  constexpr size_t kMaxDigits = 20;  // of a 64-bit number
  char digits[kMaxDigits];
  size_t at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + n % kDecimalBase);
    n /= kDecimalBase;
  } while (n && at);
  (void)!write(STDERR_FILENO, digits + at, sizeof digits - at);
}

void WriteText(const char *text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

// A crash (inside the library, most likely) must not end the host without a word.
void OnFault(int signal) {
  WriteText("vork: ");
  WriteNumber(gLine.load());
  WriteText(": fault (signal ");
  WriteNumber(static_cast<size_t>(signal));
  WriteText(")\n");
  _exit(kFaultStatus);
}

// The handler runs on a stack of its own, so a fault that overflowed the
// stack is reported too.
void InstallFaultHandler() {
  static std::vector<char> stack(std::max<size_t>(SIGSTKSZ, kFaultStackBytes));
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  sigaltstack(&alternate, nullptr);
  struct sigaction action{};
  action.sa_handler = OnFault;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

// The whole stream; none when it cannot be read (a folder, say). Read in
// chunks because reading a folder through a stream iterator throws.
std::optional<std::string> ReadAll(std::istream &in) {
  constexpr size_t kChunk = 1 << 16;
  std::string bytes;
  std::vector<char> chunk(kChunk);
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
    bytes.append(chunk.data(), static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

int RunCommand(int argc, char **argv) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: vork run SCRIPT|-\n");
    return kUsageStatus;
  }
  std::string path = argv[0];
  std::optional<std::string> script;
  if (path == "-") {
    script = ReadAll(std::cin);
  } else {
    std::ifstream file(path, std::ios::binary);
    if (file) script = ReadAll(file);
  }
  if (!script) {
    std::fprintf(stderr, "vork: cannot read '%s'\n", path.c_str());
    return kUsageStatus;
  }
  InstallFaultHandler();
  sim::ScriptOptions options;
  options.lineWatch = &gLine;
  return sim::RunScript(*script, std::cout, std::cerr, options);
}
