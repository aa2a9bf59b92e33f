/*
 * Spawns a program with its standard output on a pipe, reads that pipe to its end, then waits for
 * the exit status. Reading comes before waiting because a child with more output than the pipe
 * holds blocks until somebody reads.
 */
#include "os/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "os/handle.h"

extern char **environ;

namespace os {

ProcessId CurrentProcess() { return getpid(); }

bool RunForOutput(const std::vector<std::string> &command, std::string &output) {
  if (command.empty()) return false;
  std::vector<char *> argv;
  for (const std::string &arg : command) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);
  int out[2];
  // Both ends close on exec; the dup2 copy made below does not, so the child keeps just its
  // standard output.
  if (pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a writing end, the read loop would never see the end.
  close(out[1]);
  output.clear();
  char chunk[1 << 16];
  for (ptrdiff_t got; spawned == 0 && (got = ReadSome(Handle(out[0]), chunk, sizeof chunk)) > 0;) {
    output.append(chunk, static_cast<size_t>(got));
  }
  close(out[0]);
  if (spawned != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace os
