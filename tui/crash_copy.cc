#include "crash_copy.h"

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "crash_folder.h"
#include "fixed_text.h"
#include "line_end_keeper.h"
#include "sim/host.h"
#include "sim/user_file.h"

namespace tui {
namespace {

// Any path the system takes, with room for a longer extension.
constexpr size_t kNameSize = PATH_MAX + 8;
constexpr size_t kChunk = 16 * 1024;
// Only the user may read a copy: the text may be private, whatever its file's mode.
constexpr mode_t kCopyMode = 0600;
constexpr size_t kReportSize = 64 * 1024;
constexpr std::string_view kSuffixes[kLastCopySuffix + 1] = {".SAV", ".SA1", ".SA2", ".SA3", ".SA4",
                                                             ".SA5", ".SA6", ".SA7", ".SA8", ".SA9"};
constexpr std::string_view kWho = "vork edit: ";
// Not errno values: why a place took no copy.
constexpr int kAllTaken = -1;
constexpr int kNoName = -2;

char gName[kNameSize];
char gChunk[kChunk];
char gConverted[kChunk + 1];
char gReport[kReportSize];
size_t gReportLength = 0;

// The window's text in chunks, in its file's line-end style.
struct WindowSource {
  const sim::EditorWindow *window;
  LineEndStyle style;
  sim::ByteCount pos = 0;
  LfOnlyStream lf;
  bool finished = false;

  static size_t Next(void *context, const char **piece) {
    auto *self = static_cast<WindowSource *>(context);
    const sim::ByteCount length = self->window->Length();
    if (self->pos < length) {
      const sim::ByteCount n = self->window->text().CopyTo(self->pos, static_cast<sim::ByteCount>(kChunk), gChunk);
      self->pos += n;
      if (n == 0) self->pos = length;
      if (self->style != LineEndStyle::LfOnly) {
        *piece = gChunk;
        return n;
      }
      *piece = gConverted;
      const size_t converted = self->lf.Convert(gChunk, n, gConverted);
      // A chunk may convert to nothing (a lone CR held back): ask for more.
      return converted ? converted : Next(context, piece);
    }
    if (self->style != LineEndStyle::LfOnly || self->finished) return 0;
    self->finished = true;
    *piece = gConverted;
    return self->lf.Finish(gConverted);
  }
};

// The first free of the names name(0) ... name(last) in gName: a file already
// there (the user's own A.SAV, a copy of another window) is never touched.
// The file is made in folder under the name from gName + skip on. Gives 0, an
// errno value, or kAllTaken.
template <typename Namer>
int WriteCopy(const sim::EditorWindow &w, LineEndStyle style, int folder, size_t skip, int last, Namer name) {
  for (int n = 0; n <= last; ++n) {
    if (!name(n)) return ENAMETOOLONG;
    WindowSource source{&w, style, 0, {}, false};
    const int error =
        sim::CreateNewFileIn(folder, gName + skip, kCopyMode, sim::ByteSource{WindowSource::Next, &source});
    if (error != EEXIST) return error;
  }
  return kAllTaken;
}

void AddReason(FixedText &line, int why, std::string_view fileName, bool beside) {
  if (why == kAllTaken && !beside) {
    line.Add("every name for it is taken");
  } else if (why == kAllTaken) {
    char first[kNameSize], last[kNameSize];
    if (CrashCopyName(fileName, 0, first, sizeof first) &&
        CrashCopyName(fileName, kLastCopySuffix, last, sizeof last)) {
      const char *firstBase = std::strrchr(first, '/'), *lastBase = std::strrchr(last, '/');
      line.AddName(firstBase ? firstBase + 1 : first).Add(" to ").AddName(lastBase ? lastBase + 1 : last);
    }
    line.Add(" are all taken");
  } else {
    line.AddError(why);
  }
}

void AddWindow(FixedText &line, const sim::EditorWindow &w) {
  if (!w.fileName().empty()) {
    line.Add("'").AddName(w.fileName()).Add("'");
  } else if (!w.Title().empty()) {
    line.Add("the window '").AddName(w.Title()).Add("' (no file)");
  } else {
    line.Add("a window without a file");
  }
}

// The copy of one window, beside its file or else in the crash folder, and
// its report line. folderError: the crash folder's fault once it was made,
// 0 when it was, -1 before the first try.
bool SaveWindow(const sim::EditorWindow &w, LineEndStyle style, time_t now, int *folderError, FixedText &line) {
  const std::string &file = w.fileName();
  const int beside = file.empty() ? kNoName : WriteCopy(w, style, AT_FDCWD, 0, kLastCopySuffix, [&](int n) {
    return CrashCopyName(file, n, gName, sizeof gName);
  });
  if (beside == 0) {
    line.Add(kWho).Add("crash copy of ");
    AddWindow(line, w);
    line.Add(" in '").AddName(gName).Add("'\n");
    return true;
  }
  if (*folderError < 0) *folderError = MakeCrashFolder();
  const size_t folderLength = std::strlen(CrashFolder()) + 1;  // and the slash
  const auto inFolder = [&](int n) { return CrashFolderCopyName(file, now, n, gName, sizeof gName); };
  const int elsewhere = *folderError != 0
                            ? *folderError
                            : WriteCopy(w, style, CrashFolderFd(), folderLength, kMaxCrashFolderCopy, inFolder);
  line.Add(kWho).Add(elsewhere == 0 ? "crash copy of " : "no crash copy of ");
  AddWindow(line, w);
  if (elsewhere == 0) {
    line.Add(" in '").AddName(gName).Add("'");
    if (beside != kNoName) {
      line.Add(" (not beside it: ");
      AddReason(line, beside, file, true);
      line.Add(")");
    }
  } else {
    line.Add(": ");
    if (beside != kNoName) {
      AddReason(line, beside, file, true);
      line.Add(" beside it, ");
    }
    if (CrashFolder()[0] == '\0') {
      line.Add("and no crash folder is known (HOME is not set)");
    } else {
      AddReason(line, elsewhere, file, false);
      line.Add(" in '").AddName(CrashFolder()).Add("'");
    }
  }
  line.Add("\n");
  return elsewhere == 0;
}

}  // namespace

std::string_view CrashCopySuffix(int n) { return kSuffixes[n < 0 || n > kLastCopySuffix ? 0 : n]; }

bool CrashCopyName(std::string_view fileName, int n, char *out, size_t size) {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  const size_t stem = (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
                          ? dot
                          : fileName.size();
  const std::string_view suffix = CrashCopySuffix(n);
  if (stem + suffix.size() + 1 > size) return false;
  std::memcpy(out, fileName.data(), stem);
  std::memcpy(out + stem, suffix.data(), suffix.size());
  out[stem + suffix.size()] = '\0';
  return true;
}

int WriteCrashCopies(const LineEndKeeper &styles) {
  gReportLength = 0;
  sim::Host *host = sim::Host::Active();
  if (!host) return 0;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  FixedText report(gReport, sizeof gReport);
  int folderError = -1;
  int written = 0;
  for (WindowHandle h : host->windows().Order()) {
    const sim::EditorWindow *w = host->windows().Find(h);
    if (!w || !w->modified() || w->kind() != sim::kProgramWindowKind) continue;
    if (SaveWindow(*w, styles.StyleOf(w->fileName()), now.tv_sec, &folderError, report)) ++written;
  }
  gReportLength = report.view().size();
  return written;
}

std::string_view CrashReport() { return {gReport, gReportLength}; }

}  // namespace tui
