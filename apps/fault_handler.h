// A crash (inside the library, most likely) must not end a vork command
// without a word: on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT the command
// writes "WHAT: fault (signal N)" on standard error ("WHAT: LINE: fault ..."
// with a line to tell), removes the scratch folders and temporary files it
// registered (sim::RemoveOnSignal) and ends with status 3.
#pragma once

#include <atomic>
#include <cstddef>

inline constexpr int kFaultStatus = 3;

// what and line stay alive as long as the program runs.
void InstallFaultHandler(const char *what, const std::atomic<size_t> *line = nullptr);
