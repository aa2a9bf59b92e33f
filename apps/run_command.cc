// vork run SCRIPT|-: runs a script against the host stand-in and prints its
// transcript (see sim/script_session.h).
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "sim/script_session.h"
#include "subcommands.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFaultStatus = 3;
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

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

}  // namespace

int RunCommand(int argc, char **argv) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: vork run SCRIPT|-\n");
    return kUsageStatus;
  }
  std::string path = argv[0];
  std::string script;
  if (path == "-") {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "vork: cannot read '%s'\n", path.c_str());
      return kUsageStatus;
    }
    script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  for (int signal : kFaultSignals) std::signal(signal, OnFault);
  sim::ScriptOptions options;
  options.lineWatch = &gLine;
  return sim::RunScript(script, std::cout, std::cerr, options);
}
