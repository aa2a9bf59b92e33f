#include "fault_handler.h"

#include <string_view>

#include "os/handle.h"
#include "os/signals.h"
#include "sim/user_file.h"

namespace {

const char *gWhat = "vork";
const std::atomic<size_t> *gLine = nullptr;

// Nothing but plain writes is safe in a signal handler.
void WriteText(std::string_view text) { (void)os::WriteAll(os::StandardError(), text); }

void WriteNumber(size_t n) {
  constexpr size_t kDecimalBase = 10;
  constexpr size_t kMaxDigits = 20;  // of a 64-bit number
  char digits[kMaxDigits];
  size_t at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + n % kDecimalBase);
    n /= kDecimalBase;
  } while (n && at);
  WriteText(std::string_view(digits + at, sizeof digits - at));
}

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
  os::ExitNow(kFaultStatus);
}

}  // namespace

void InstallFaultHandler(const char *what, const std::atomic<size_t> *line) {
  gWhat = what;
  gLine = line;
  os::OnFault(OnFault);
}
