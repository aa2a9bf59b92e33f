#include "crash_copy.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include "line_end_keeper.h"
#include "sim/host.h"
#include "sim/user_file.h"

namespace tui {
namespace {

// Any path the system takes, with room for a longer extension.
constexpr size_t kNameSize = PATH_MAX + 8;
constexpr size_t kChunk = 16 * 1024;
constexpr int kMaxSuffix = 9;
// Only the user may read a copy: the text may be private, whatever its file's mode.
constexpr mode_t kCopyMode = 0600;

char gName[kNameSize];
char gChunk[kChunk];
char gConverted[kChunk + 1];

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

// The first free name of NAME.SAV, NAME.SA1 ... NAME.SA9: a file already there
// (the user's own A.SAV, a copy of another window) is never touched.
bool WriteCopy(const sim::EditorWindow &w, LineEndStyle style) {
  for (int n = 0; n <= kMaxSuffix; ++n) {
    if (!CrashCopyName(w.fileName(), n, gName, kNameSize)) return false;
    WindowSource source{&w, style, 0, {}, false};
    const int error = sim::CreateNewFile(gName, kCopyMode, sim::ByteSource{WindowSource::Next, &source});
    if (error == 0) return true;
    if (error != EEXIST) return false;
  }
  return false;
}

}  // namespace

bool CrashCopyName(std::string_view fileName, int n, char *out, size_t size) {
  const size_t slash = fileName.find_last_of('/');
  const size_t dot = fileName.find_last_of('.');
  const size_t stem = (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
                          ? dot
                          : fileName.size();
  const char suffix[] = {'.', 'S', 'A', n == 0 ? 'V' : static_cast<char>('0' + n), '\0'};
  if (stem + sizeof suffix > size) return false;
  std::memcpy(out, fileName.data(), stem);
  std::memcpy(out + stem, suffix, sizeof suffix);
  return true;
}

int WriteCrashCopies(const LineEndKeeper &styles) {
  sim::Host *host = sim::Host::Active();
  if (!host) return 0;
  int written = 0;
  for (WindowHandle h : host->windows().Order()) {
    const sim::EditorWindow *w = host->windows().Find(h);
    if (!w || !w->modified() || w->kind() != sim::kProgramWindowKind) continue;
    if (WriteCopy(*w, styles.StyleOf(w->fileName()))) ++written;
  }
  return written;
}

}  // namespace tui
