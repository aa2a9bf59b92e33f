// Faults and the system's signals (console events on Windows) as the tools
// meet them.
#pragma once

namespace os {

// handler runs, on a stack of its own (so a stack overflow is caught too),
// when the program faults: a bad address, a bad instruction, a division by
// zero, an abort. It may only make async-signal-safe calls, and must not
// return.
void OnFault(void (*handler)(int signal));

// A write to a pipe nobody reads fails with EPIPE instead of ending the program.
void IgnoreBrokenPipe();
// A write past the file-size limit fails with EFBIG instead of ending the
// program, unless the program handles the signal itself. Async-signal-safe.
void IgnoreFileSizeLimit();

// Ends the program at once: no exit handlers, no buffers flushed.
// Async-signal-safe.
[[noreturn]] void ExitNow(int status);

}  // namespace os
