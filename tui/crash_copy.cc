#include "crash_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "line_end_keeper.h"
#include "sim/host.h"

namespace tui {
namespace {

constexpr size_t kNameSize = 512;
constexpr size_t kChunk = 16 * 1024;
constexpr int kMaxCopies = 64;
constexpr int kMaxSuffix = 9;
constexpr mode_t kFileMode = 0644;

char gNames[kMaxCopies][kNameSize];
char gChunk[kChunk];
char gConverted[kChunk + 1];

bool WriteAll(int fd, const char *bytes, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, bytes, n);
    if (w <= 0) return false;
    bytes += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool Taken(const char *name, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::strcmp(gNames[i], name)) return true;
  }
  return false;
}

bool WriteCopy(const sim::EditorWindow &w, const char *name, LineEndStyle style) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, kFileMode);
  if (fd < 0) return false;
  LfOnlyStream lf;
  bool ok = true;
  const sim::ByteCount length = w.Length();
  for (sim::ByteCount pos = 0; ok && pos < length;) {
    const sim::ByteCount n = w.text().CopyTo(pos, static_cast<sim::ByteCount>(kChunk), gChunk);
    if (n == 0) break;
    pos += n;
    if (style == LineEndStyle::LfOnly) {
      ok = WriteAll(fd, gConverted, lf.Convert(gChunk, n, gConverted));
    } else {
      ok = WriteAll(fd, gChunk, n);
    }
  }
  if (ok && style == LineEndStyle::LfOnly) ok = WriteAll(fd, gConverted, lf.Finish(gConverted));
  close(fd);
  return ok;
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
    if (!w || !w->modified() || w->kind() != sim::kProgramWindowKind || written >= kMaxCopies) continue;
    bool named = false;
    for (int n = 0; n <= kMaxSuffix && !named; ++n) {
      named = CrashCopyName(w->fileName(), n, gNames[written], kNameSize) && !Taken(gNames[written], written);
    }
    if (named && WriteCopy(*w, gNames[written], styles.StyleOf(w->fileName()))) ++written;
  }
  return written;
}

}  // namespace tui
