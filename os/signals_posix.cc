/*
 * Sets what the process does on faults, on broken pipes and on the file-size limit through signal
 * dispositions, and offers an immediate exit.
 */
#include "os/signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace os {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kFaultStackBytes = 64 * 1024;

}  // namespace

void OnFault(void (*handler)(int signal)) {
  // Static, because the system keeps using this memory after the function returns.
  static std::vector<char> stack(std::max<size_t>(SIGSTKSZ, kFaultStackBytes));
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

void IgnoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

void IgnoreFileSizeLimit() {
  struct sigaction current {};
  sigaction(SIGXFSZ, nullptr, &current);
  // The flag is tested first: with SA_SIGINFO the handler is in sa_sigaction, not sa_handler.
  // Anything but the default action is left alone.
  if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void ExitNow(int status) { _exit(status); }

}  // namespace os
