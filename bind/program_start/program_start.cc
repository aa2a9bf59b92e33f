// What a deliverable does when it is started as a program instead of being
// loaded by its host: say so and stop. Linked into the deliverables only, which
// carry the program interpreter and this entry point; each build gives its
// message.
#include <unistd.h>

extern "C" {
[[gnu::section(".interp"), gnu::used]] const char kProgramInterpreter[] = VORK_PROGRAM_INTERPRETER;

[[noreturn, gnu::force_align_arg_pointer]] void VorkProgramStart();
}

namespace {
constexpr char kNotLoadedMessage[] = VORK_NOT_LOADED_MESSAGE "\n";
constexpr int kNotLoadedStatus = 1;
}  // namespace

void VorkProgramStart() {
  // Only write and _exit: the process was never set up for more.
  const ssize_t written = write(STDOUT_FILENO, kNotLoadedMessage, sizeof kNotLoadedMessage - 1);
  (void)written;
  _exit(kNotLoadedStatus);
}
