// vork run SCRIPT|-: runs a script against the host stand-in and prints its
// transcript (see sim/script_session.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "checked_output.h"
#include "sim/script_session.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kFaultStatus = 3;
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kFaultStackBytes = 64 * 1024;

std::atomic<size_t> gLine{0};

// Writes n in decimal with write(2): nothing else is safe in a signal handler.
void WriteNumber(size_t n) {
  constexpr size_t kDecimalBase = 10;
  constexpr size_t kMaxDigits = 20;  // of a 64-bit number
  char digits[kMaxDigits];
  size_t at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + n % kDecimalBase);
    n /= kDecimalBase;
  } while (n && at);
  (void)!write(STDERR_FILENO, digits + at, sizeof digits - at);
}

void WriteText(const char *text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

// A crash (inside the library, most likely) must not end the host without a word.
void OnFault(int signal) {
  WriteText("vork: ");
  WriteNumber(gLine.load());
  WriteText(": fault (signal ");
  WriteNumber(static_cast<size_t>(signal));
  WriteText(")\n");
  _exit(kFaultStatus);
}

// The handler runs on a stack of its own, so a fault that overflowed the
// stack is reported too.
void InstallFaultHandler() {
  static std::vector<char> stack(std::max<size_t>(SIGSTKSZ, kFaultStackBytes));
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  sigaltstack(&alternate, nullptr);
  struct sigaction action{};
  action.sa_handler = OnFault;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

// The transcript's stream over CheckedOutput, so no failed write goes unnoticed.
class CheckedStreamBuffer : public std::streambuf {
 public:
  explicit CheckedStreamBuffer(CheckedOutput &out) : out_(out) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      out_.Write(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char *bytes, std::streamsize n) override {
    out_.Write(std::string_view(bytes, static_cast<size_t>(n)));
    return n;
  }
  int sync() override {
    out_.Flush();
    return out_.failed() ? -1 : 0;
  }

 private:
  CheckedOutput &out_;
};

// The whole script from fd; none, with the reason, when it cannot be read (a
// folder, a read error). A pipe is read like a file: `vork run <(...)` works.
std::optional<std::string> ReadScript(int fd, std::string *reason) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    *reason = "is a directory";
    return std::nullopt;
  }
  constexpr size_t kChunk = 1 << 16;
  std::string bytes;
  std::vector<char> chunk(kChunk);
  for (;;) {
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      *reason = std::strerror(errno);
      return std::nullopt;
    }
    bytes.append(chunk.data(), static_cast<size_t>(got));
  }
}

std::optional<std::string> ReadScriptNamed(const std::string &path, std::string *reason) {
  if (path == "-") {
    if (vork_app::WasClosed(STDIN_FILENO)) {
      *reason = vork_app::kClosedInputReason;
      return std::nullopt;
    }
    return ReadScript(STDIN_FILENO, reason);
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  std::optional<std::string> script = ReadScript(fd, reason);
  close(fd);
  return script;
}

}  // namespace

int RunCommand(int argc, char **argv) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: vork run SCRIPT|-\n");
    return kUsageStatus;
  }
  const std::string path = argv[0];
  std::string reason;
  const std::optional<std::string> script = ReadScriptNamed(path, &reason);
  if (!script) {
    std::fprintf(stderr, "vork: cannot read '%s': %s\n", path.c_str(), reason.c_str());
    return kUsageStatus;
  }
  if (vork_app::WasClosed(STDOUT_FILENO)) {
    std::fprintf(stderr, "vork: cannot write the transcript: standard output is closed\n");
    return kUsageStatus;
  }
  InstallFaultHandler();
  sim::ScriptOptions options;
  options.lineWatch = &gLine;
  CheckedOutput out(STDOUT_FILENO);
  CheckedStreamBuffer buffer(out);
  std::ostream transcript(&buffer);
  const int status = sim::RunScript(*script, transcript, std::cerr, options);
  if (!out.Finish(reason)) {
    std::fprintf(stderr, "vork: cannot write the transcript: %s\n", reason.c_str());
    return kUsageStatus;
  }
  return status;
}
