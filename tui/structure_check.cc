#include "structure_check.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "sim/structure_outline.h"

namespace tui {
namespace {

// The re-indented text from a child vork indent fed the text on a pipe.
std::optional<std::string> Levels(const std::string &text, const std::string &build, std::string *error) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    *error = "cannot find the vork program";
    return std::nullopt;
  }
  self[n] = '\0';
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    *error = std::strerror(errno);
    return std::nullopt;
  }
  if (pipe2(out, O_CLOEXEC) != 0) {
    *error = std::strerror(errno);
    close(in[0]);
    close(in[1]);
    return std::nullopt;
  }
  const std::string deliverable = build == "WIN" ? "--win" : "--dos";
  const char *argv[] = {self, "indent", "--no-config", "--step", "1", "--char", "space", "--indent-text",
                        deliverable.c_str(), "-", nullptr};
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execv(self, const_cast<char *const *>(argv));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (child < 0) {
    *error = std::strerror(errno);
    close(in[1]);
    close(out[0]);
    return std::nullopt;
  }
  // Written from a thread while the answer is read, so neither pipe fills up.
  std::thread writer([fd = in[1], &text] {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t w = write(fd, text.data() + done, text.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    close(fd);
  });
  std::string levels;
  char buffer[65536];
  for (;;) {
    const ssize_t r = read(out[0], buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    levels.append(buffer, static_cast<size_t>(r));
  }
  close(out[0]);
  writer.join();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = "the re-indentation did not finish";
    return std::nullopt;
  }
  return levels;
}

}  // namespace

std::optional<std::vector<StructureFinding>> CheckStructure(const std::string &text, const std::string &build,
                                                            ToolLineClassEntry classify, std::string *error) {
  if (!classify) {
    *error = "no library loaded";
    return std::nullopt;
  }
  const std::optional<std::string> levels = Levels(text, build, error);
  if (!levels) return std::nullopt;
  const sim::StructureOutline outline = sim::OutlineStructures(text, *levels, classify);
  std::vector<StructureFinding> findings;
  for (const sim::OutlineStructure &s : outline.structures) {
    if (!s.closed) findings.push_back({s.opener.line, sim::UnclosedMessage(s)});
  }
  for (const sim::StrayCloser &c : outline.strayClosers) findings.push_back({c.place.line, sim::StrayCloserMessage(c)});
  std::stable_sort(findings.begin(), findings.end(),
                   [](const StructureFinding &a, const StructureFinding &b) { return a.line < b.line; });
  return findings;
}

const StructureFinding *NextFinding(const std::vector<StructureFinding> &findings, uint32_t line, bool after) {
  if (findings.empty()) return nullptr;
  for (const StructureFinding &f : findings) {
    if (after ? f.line > line : f.line == line) return &f;
  }
  return after ? &findings.front() : nullptr;
}

}  // namespace tui
