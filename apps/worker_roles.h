// The roles a worker started afresh can take (where workers cannot be forked:
// Windows). Its command line is kWorkerArgument, its pipes, a role and that
// role's arguments; the role sets up what its tasks need from them as the
// command that started the worker did (the same command line parsed, the
// library loaded), then runs the tasks it is given (ServeTasks).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/worker.h"

inline constexpr std::string_view kIndentRole = "indent";
inline constexpr std::string_view kIndentConfigRole = "indent-config";
inline constexpr std::string_view kProcsRole = "procs";

// argv[0] is kWorkerArgument. The status the worker ends with.
int WorkerMain(int argc, char **argv);

// A role and a command's arguments, as a worker is started with them.
std::vector<std::string> WorkerArguments(std::string_view role, int argc, char **argv);

// Each role's part, with the arguments after the role.
int IndentWorker(os::WorkerPipes pipes, int argc, char **argv);
int IndentConfigWorker(os::WorkerPipes pipes, int argc, char **argv);
int ProcsWorker(os::WorkerPipes pipes, int argc, char **argv);
