#include "git_ignored.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string_view>
#include <vector>

extern char **environ;

namespace {

// Runs git with args, its output read whole; empty when it did not succeed.
std::string GitOutput(std::initializer_list<const char *> args) {
  std::vector<char *> argv;
  for (const char *arg : args) argv.push_back(const_cast<char *>(arg));
  argv.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char chunk[1 << 16];
  for (ssize_t got; spawned == 0 && (got = read(out[0], chunk, sizeof chunk)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(chunk, static_cast<size_t>(got));
  }
  close(out[0]);
  if (spawned != 0) return {};
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

}  // namespace

std::set<std::string> GitIgnoredBelow(const std::string &folder) {
  const std::string listed = GitOutput(
      {"git", "-C", folder.c_str(), "ls-files", "-z", "--others", "--ignored", "--exclude-standard", "--directory"});
  std::set<std::string> ignored;
  for (std::string_view rest = listed; !rest.empty();) {
    const size_t end = rest.find('\0');
    if (end == rest.npos) break;
    ignored.emplace(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return ignored;
}
