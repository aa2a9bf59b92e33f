// vork procs: lists the PROCEDURE and FUNCTION definitions of program files as
// the library's own procedure list holds them. The stand-in loads a
// deliverable, switches it on, opens a window on each text and presses
// Shift+F11: the popup's items are the names, and choosing each item in turn
// moves the cursor to its definition's line.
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
#include "sim/script_library_path.h"
#include "subcommands.h"

namespace {

constexpr KeyCode kProcedureListKey = 0x1187;  // Shift+F11, the library's default binding
// The item the library shows for a text without definitions; a name never has
// a blank in it, so no definition can be listed under it.
constexpr std::string_view kNoDefinitionsItem = "No Procedures or Functions!";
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

// The library counts lines by their CRs: an LF without a CR before it gets one.
std::string WithCrLf(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
    text += bytes[i];
  }
  return text;
}

struct Definition {
  std::string name;
  sim::LineNumber line;
};

class ProcLister {
 public:
  bool Start(bool win, std::string &error) {
    const std::string path =
        sim::LibraryDirectory() + "/" + std::string(win ? sim::kWinModuleFile : sim::kDosModuleFile);
    std::string why;
    if (!host_.LoadLibrary(path, &why)) {
      error = "cannot load the library '" + path + "': " + why;
      return false;
    }
    const sim::CallResult on = host_.Call("VORKON");
    if (!on.called) {
      error = "VORKON: " + on.error;
      return false;
    }
    host_.SetPopupChooser([this](const sim::Popup &, ItemId) { return choice_; });
    return true;
  }

  // The definitions the library lists for the text.
  std::vector<Definition> List(const std::string &fileName, const std::string &text) {
    const WindowHandle w = host_.OpenWindow(fileName, text);
    std::vector<Definition> definitions;
    const std::optional<std::vector<std::string>> items = RunList(std::nullopt);
    if (items && !(items->size() == 1 && items->front() == kNoDefinitionsItem)) {
      // The list stays valid while the text is unchanged: each run shows it again.
      for (size_t i = 0; i < items->size(); ++i) {
        RunList(i);
        const sim::EditorWindow *window = host_.Window(w);
        definitions.push_back({(*items)[i], window ? window->LineColumnOf(window->cursor()).line : 0});
      }
    }
    host_.CloseWindow(w);
    return definitions;
  }

 private:
  // Presses the key with the popup answered by choice; the items shown, none
  // when the library showed no list.
  std::optional<std::vector<std::string>> RunList(std::optional<size_t> choice) {
    choice_ = choice;
    const size_t runs = host_.log().popupRuns.size();
    host_.PressKey(kProcedureListKey);
    if (host_.log().popupRuns.size() == runs) return std::nullopt;
    return host_.log().popupRuns.back().items;
  }

  sim::Host host_;
  std::optional<size_t> choice_;
};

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
  ProcLister lister;
  std::string error;
  if (!lister.Start(options.win, error)) {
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
    for (const Definition &d : lister.List(file, WithCrLf(bytes))) {
      std::printf("%s:%u: %s\n", file.c_str(), d.line + 1, d.name.c_str());
    }
    std::fflush(stdout);
  }
  return status;
}
