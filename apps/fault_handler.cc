#include "fault_handler.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <vector>

#include "sim/user_file.h"

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kFaultStackBytes = 64 * 1024;

const char *gWhat = "vork";
const std::atomic<size_t> *gLine = nullptr;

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

void OnFault(int signal) {
  WriteText(gWhat);
  WriteText(": ");
  if (gLine) {
    WriteNumber(gLine->load());
    WriteText(": ");
  }
  WriteText("fault (signal ");
  WriteNumber(static_cast<size_t>(signal));
  WriteText(")\n");
  // The scratch folders and half-written files would outlive the process.
  sim::RemoveRegisteredNow();
  _exit(kFaultStatus);
}

}  // namespace

// The handler runs on a stack of its own, so a fault that overflowed the
// stack is reported too.
void InstallFaultHandler(const char *what, const std::atomic<size_t> *line) {
  gWhat = what;
  gLine = line;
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
