// What the MS-DOS module does when it is started as a program instead of being
// loaded by its host: say so and stop. Linked into the deliverable only, which
// carries the program interpreter and this entry point.
#include <unistd.h>

extern "C" {
[[gnu::section(".interp"), gnu::used]] const char kProgramInterpreter[] = VORK_PROGRAM_INTERPRETER;

[[noreturn, gnu::force_align_arg_pointer]] void VorkDosStart();
}

namespace {
constexpr char kNotLoadedMessage[] = "FoxPro Library must be loaded by FoxPro\n";
constexpr int kNotLoadedStatus = 1;
}  // namespace

void VorkDosStart() {
  // Only write and _exit: the process was never set up for more.
  const ssize_t written = write(STDOUT_FILENO, kNotLoadedMessage, sizeof kNotLoadedMessage - 1);
  (void)written;
  _exit(kNotLoadedStatus);
}
