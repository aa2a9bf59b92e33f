// vork procs: lists the PROCEDURE and FUNCTION definitions of program files as
// the library's own procedure list holds them (sim/procedure_scan).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/host.h"
#include "sim/procedure_scan.h"
#include "sim/script_library_path.h"
#include "subcommands.h"

namespace {

constexpr size_t kReadBlockSize = 65536;

enum : int { kExitOk = 0, kExitFileTrouble = 1, kExitUsage = 2 };

constexpr const char *kUsage =
    "usage: vork procs [--dos|--win] FILE...\n"
    "Lists the PROCEDURE and FUNCTION definitions of FoxPro program files, one a line,\n"
    "as FILE:LINE: name (lines from 1), in the order the library's procedure list shows them.\n"
    "  --dos, --win   the deliverable to drive (default --dos)\n";

struct Options {
  bool win = false;
  std::vector<std::string> files;
};

void Complain(const std::string &message) { std::fprintf(stderr, "vork procs: %s\n", message.c_str()); }

// Gives false with a message for an unknown option or no file.
bool ParseOptions(int argc, char **argv, Options &options, bool &help) {
  bool optionsDone = false;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsDone && arg == "--") {
      optionsDone = true;
    } else if (!optionsDone && (arg == "--help" || arg == "-h")) {
      help = true;
      return true;
    } else if (!optionsDone && (arg == "--dos" || arg == "--win")) {
      options.win = arg == "--win";
    } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
      Complain("unknown option '" + std::string(arg) + "'");
      return false;
    } else {
      options.files.emplace_back(arg);
    }
  }
  if (options.files.empty()) Complain("no file named");
  return !options.files.empty();
}

bool ReadFileBytes(const std::string &name, std::string &bytes, std::string &error) {
  const int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<char> block(kReadBlockSize);
  bool ok = true;
  for (;;) {
    const ssize_t got = read(fd, block.data(), block.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ok = false;
      break;
    }
    bytes.append(block.data(), static_cast<size_t>(got));
  }
  close(fd);
  return ok;
}

bool StartLibrary(sim::Host &host, bool win, std::string &error) {
  const std::string path =
      sim::LibraryDirectory() + "/" + std::string(win ? sim::kWinModuleFile : sim::kDosModuleFile);
  std::string why;
  if (!host.LoadLibrary(path, &why)) {
    error = "cannot load the library '" + path + "': " + why;
    return false;
  }
  const sim::CallResult on = host.Call("VORKON");
  if (!on.called) {
    error = "VORKON: " + on.error;
    return false;
  }
  return true;
}

}  // namespace

int ProcsCommand(int argc, char **argv) {
  Options options;
  bool help = false;
  if (!ParseOptions(argc, argv, options, help)) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  sim::Host host;
  std::string error;
  if (!StartLibrary(host, options.win, error)) {
    Complain(error);
    return kExitUsage;
  }
  int status = kExitOk;
  for (const std::string &file : options.files) {
    std::string bytes;
    if (!ReadFileBytes(file, bytes, error)) {
      Complain("cannot read '" + file + "': " + error);
      status = kExitFileTrouble;
      continue;
    }
    for (const sim::ProcedureDefinition &d : sim::ScanProcedures(host, file, bytes)) {
      std::printf("%s:%u: %s\n", file.c_str(), d.line + 1, d.item.c_str());
    }
    std::fflush(stdout);
  }
  return status;
}
