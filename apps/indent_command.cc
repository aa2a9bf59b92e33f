// vork indent: re-indents program files through the library itself, driven
// by the stand-in's ReindentDriver.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/reindent_driver.h"
#include "subcommands.h"

namespace {

constexpr int kMaxSetting = 255;          // IndentChar and IndentStep are 8-bit
constexpr int kCharTab = 9;
constexpr int kCharSpace = 32;
constexpr size_t kMaxSettingDigits = 4;   // "255", "0xFF"
constexpr size_t kReadBlockSize = 1 << 16;
constexpr mode_t kPermissionBits = 07777;
constexpr std::string_view kStdinName = "-";
constexpr const char *kStdinWindowName = "STDIN.PRG";

// Exit codes.
enum : int { kExitOk = 0, kExitChanged = 1, kExitTrouble = 2 };

enum class Mode { Print, InPlace, Check };

struct Options {
  Mode mode = Mode::Print;
  sim::ReindentOptions reindent;
  std::vector<std::string> files;
};

constexpr const char *kUsage =
    "usage: vork indent [options] [FILE...]\n"
    "Re-indents FoxPro program files; with no FILE or '-', standard input to standard output.\n"
    "  --step N          fill characters per level (IndentStep, 0-255; default 1)\n"
    "  --char C          fill character: tab, space or a code 0-255 (IndentChar; default tab)\n"
    "  --case-lines      indent CASE lines inside DO CASE\n"
    "  --proc-bodies     indent PROCEDURE bodies\n"
    "  --func-bodies     indent FUNCTION bodies\n"
    "  --drop-blank      drop blank lines\n"
    "  --dos, --win      the deliverable to drive (default --dos)\n"
    "  --in-place        rewrite each FILE\n"
    "  --check           change nothing; list the files that would change and exit 1\n";

void Complain(const std::string &message) { std::fprintf(stderr, "vork indent: %s\n", message.c_str()); }

std::optional<int> ParseSetting(std::string_view text) {
  if (text.empty() || text.size() > kMaxSettingDigits) return std::nullopt;
  char *end = nullptr;
  const std::string s(text);
  const long value = std::strtol(s.c_str(), &end, 0);
  if (*end != '\0' || value < 0 || value > kMaxSetting) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<int> ParseFill(std::string_view text) {
  if (text == "tab") return kCharTab;
  if (text == "space") return kCharSpace;
  return ParseSetting(text);
}

// Gives false after a message when the command line is wrong.
bool ParseOptions(int argc, char **argv, Options &options, bool &help) {
  struct Flag {
    const char *name;
    bool sim::ReindentOptions::*field;
  };
  const Flag flags[] = {{"--case-lines", &sim::ReindentOptions::caseLines},
                        {"--proc-bodies", &sim::ReindentOptions::procBodies},
                        {"--func-bodies", &sim::ReindentOptions::funcBodies},
                        {"--drop-blank", &sim::ReindentOptions::dropBlank}};
  bool filesOnly = false;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (filesOnly || arg == kStdinName || !arg.starts_with("-")) {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      filesOnly = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      help = true;
      return true;
    }
    bool known = false;
    for (const Flag &f : flags) {
      if (arg == f.name) options.reindent.*f.field = known = true;
    }
    if (known) continue;
    if (arg == "--dos" || arg == "--win") {
      options.reindent.deliverable = arg == "--win" ? sim::Deliverable::Win : sim::Deliverable::Dos;
    } else if (arg == "--in-place" || arg == "--check") {
      options.mode = arg == "--check" ? Mode::Check : Mode::InPlace;
    } else if (arg == "--step" || arg == "--char") {
      if (i + 1 == argc) {
        Complain("option '" + std::string(arg) + "' needs a value");
        return false;
      }
      const std::string_view value = argv[++i];
      const std::optional<int> parsed = arg == "--step" ? ParseSetting(value) : ParseFill(value);
      if (!parsed) {
        Complain("bad value '" + std::string(value) + "' for '" + std::string(arg) + "'");
        return false;
      }
      (arg == "--step" ? options.reindent.step : options.reindent.fill) = parsed;
    } else {
      Complain("unknown option '" + std::string(arg) + "'");
      return false;
    }
  }
  if (options.files.empty()) options.files.emplace_back(kStdinName);
  return true;
}

// ---- files -------------------------------------------------------------------

std::string ErrorText(int error) { return std::strerror(error); }

bool ReadAll(int fd, std::string &text, std::string &error) {
  char block[kReadBlockSize];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = ErrorText(errno);
      return false;
    }
    text.append(block, static_cast<size_t>(got));
  }
}

bool ReadInput(const std::string &name, std::string &text, mode_t &mode, std::string &error) {
  if (name == kStdinName) return ReadAll(STDIN_FILENO, text, error);
  const int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) {
    error = ErrorText(errno);
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0;
  if (!ok) {
    error = ErrorText(errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = "is a directory";
    ok = false;
  } else {
    mode = info.st_mode;
    ok = ReadAll(fd, text, error);
  }
  close(fd);
  return ok;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

// A temporary file beside the original, renamed over it once complete, so the
// original is never left half written.
bool ReplaceFile(const std::string &given, std::string_view text, mode_t mode, std::string &error) {
  // A link is followed, so the file it names is rewritten and the link kept.
  char *resolved = realpath(given.c_str(), nullptr);
  if (!resolved) {
    error = ErrorText(errno);
    return false;
  }
  const std::string name = resolved;
  std::free(resolved);
  const size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string temp = folder + "." + base + ".vork-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = ErrorText(errno);
    return false;
  }
  bool ok = WriteAll(fd, text) && fchmod(fd, mode & kPermissionBits) == 0 && fsync(fd) == 0;
  if (!ok) error = ErrorText(errno);
  if (close(fd) != 0 && ok) {
    error = ErrorText(errno);
    ok = false;
  }
  if (ok && rename(temp.c_str(), name.c_str()) != 0) {
    error = ErrorText(errno);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

// ---- progress ------------------------------------------------------------------

// Shown on a terminal once a run takes longer than a moment.
class Progress {
 public:
  explicit Progress(size_t fileCount) : fileCount_(fileCount), shown_(isatty(STDERR_FILENO) != 0) {}
  ~Progress() { Clear(); }

  void Start(size_t index, const std::string &name) {
    index_ = index;
    name_ = name;
    Update(0.0);
  }
  void Update(double fraction) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - started_ < kDelay || now - lastDrawn_ < kInterval) return;
    lastDrawn_ = now;
    std::fprintf(stderr, "%svork indent: %zu/%zu %s %3d%%", kClearLine, index_ + 1, fileCount_, name_.c_str(),
                 static_cast<int>(fraction * kPercent));
    std::fflush(stderr);
    drawn_ = true;
  }
  void Clear() {
    if (!drawn_) return;
    std::fputs(kClearLine, stderr);
    std::fflush(stderr);
    drawn_ = false;
  }

 private:
  static constexpr auto kDelay = std::chrono::milliseconds(500);
  static constexpr auto kInterval = std::chrono::milliseconds(100);
  static constexpr double kPercent = 100.0;
  static constexpr const char *kClearLine = "\r\033[K";
  size_t fileCount_;
  bool shown_;
  bool drawn_ = false;
  size_t index_ = 0;
  std::string name_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastDrawn_{};
};

std::string WindowNameOf(const std::string &file) {
  if (file == kStdinName) return kStdinWindowName;
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

int IndentCommand(int argc, char **argv) {
  Options options;
  bool help = false;
  if (!ParseOptions(argc, argv, options, help)) {
    std::fputs(kUsage, stderr);
    return kExitTrouble;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  Progress progress(options.files.size());
  sim::ReindentDriver driver;
  driver.SetProgressObserver([&progress](double fraction) { progress.Update(fraction); });
  std::string error;
  if (!driver.Start(options.reindent, error)) {
    Complain(error);
    return kExitTrouble;
  }
  int status = kExitOk;
  bool changed = false;
  for (size_t i = 0; i < options.files.size(); ++i) {
    const std::string &file = options.files[i];
    const bool stdinInput = file == kStdinName;
    const std::string shownName = stdinInput ? "standard input" : file;
    progress.Start(i, shownName);
    std::string text;
    mode_t mode = 0;
    if (!ReadInput(file, text, mode, error)) {
      progress.Clear();
      Complain("cannot read '" + shownName + "': " + error);
      status = kExitTrouble;
      continue;
    }
    const std::string result = driver.ReindentText(WindowNameOf(file), text);
    progress.Clear();
    if (options.mode == Mode::Check) {
      if (result != text) {
        std::printf("%s\n", stdinInput ? "-" : file.c_str());
        changed = true;
      }
    } else if (options.mode == Mode::InPlace && !stdinInput) {
      if (result != text && !ReplaceFile(file, result, mode, error)) {
        Complain("cannot rewrite '" + file + "': " + error);
        status = kExitTrouble;
      }
    } else if (!WriteAll(STDOUT_FILENO, result)) {
      Complain("cannot write the result: " + ErrorText(errno));
      return kExitTrouble;
    }
  }
  if (status == kExitOk && changed) status = kExitChanged;
  return status;
}
