#include "progress_line.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "os/handle.h"
#include "os/terminal.h"
#include "sim/utf8.h"

namespace {

constexpr auto kDelay = std::chrono::milliseconds(500);
constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr double kPercent = 100.0;
constexpr const char *kClearLine = "\r\033[K";
constexpr size_t kDefaultColumns = 80;
constexpr std::string_view kCut = "...";
constexpr unsigned char kFirstPrintable = 0x20, kDelete = 0x7f;

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Columns a name takes, a UTF-8 character as one.
size_t Columns(std::string_view text) {
  size_t columns = 0;
  for (char c : text) columns += ContinuationByte(c) ? 0 : 1;
  return columns;
}

// The name as the line shows it: a control byte (or one of no UTF-8
// character, a C1 control in some terminals) would act on the terminal.
std::string Shown(std::string_view name) {
  constexpr unsigned char kC1Lead = 0xC2, kC1Last = 0x9F;  // U+0080 to U+009F
  std::string shown;
  for (size_t i = 0; i < name.size();) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(name[k]); };
    size_t length = sim::DecodeUtf8(name, i).length;
    if ((length == 1 && (byte(i) < kFirstPrintable || byte(i) == kDelete)) ||
        (length == 2 && byte(i) == kC1Lead && byte(i + 1) <= kC1Last))
      length = 0;
    shown += length == 0 ? std::string_view("?") : name.substr(i, length);
    i += length == 0 ? 1 : length;
  }
  return shown;
}

// The end of text in at most columns columns, "..." before it when cut.
std::string Tail(const std::string &text, size_t columns) {
  if (Columns(text) <= columns) return text;
  if (columns <= kCut.size()) return std::string(kCut.substr(0, columns));
  size_t start = text.size();
  for (size_t kept = 0; start > 0 && kept < columns - kCut.size();) {
    --start;
    if (!ContinuationByte(text[start])) ++kept;
  }
  return std::string(kCut) + text.substr(start);
}

size_t TerminalColumns() {
  if (const int columns = os::TerminalColumns(os::StandardError()); columns > 0) return static_cast<size_t>(columns);
  return kDefaultColumns;
}

}  // namespace

ProgressLine::ProgressLine(std::string command, size_t fileCount, bool mayDraw)
    : command_(std::move(command)),
      fileCount_(fileCount),
      shown_(mayDraw && os::IsTerminal(os::StandardError())),
      owner_(os::CurrentProcess()) {}

bool ProgressLine::Drawing() const { return shown_ && os::CurrentProcess() == owner_; }

void ProgressLine::Start(size_t index, const std::string &name) {
  index_ = index;
  name_ = name;
  Update(0.0);
}

void ProgressLine::Update(double fraction) {
  if (!Drawing()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - started_ < kDelay || now - lastDrawn_ < kInterval) return;
  lastDrawn_ = now;
  // One row: a line that wraps leaves its first rows behind at each redraw. The
  // last column stays free, so the cursor never wraps either.
  char count[64], percent[16];
  std::snprintf(count, sizeof count, "%s: %zu/%zu ", command_.c_str(), index_ + 1, fileCount_);
  std::snprintf(percent, sizeof percent, " %3d%%", static_cast<int>(fraction * kPercent));
  const size_t room = TerminalColumns() - 1;
  const size_t fixed = Columns(count) + Columns(percent);
  const std::string line = fixed < room ? count + Tail(Shown(name_), room - fixed) + percent
                                        : Tail(std::string(count) + percent, room);
  std::fprintf(stderr, "%s%s", kClearLine, line.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressLine::Clear() {
  if (!drawn_ || !Drawing()) return;
  std::fputs(kClearLine, stderr);
  std::fflush(stderr);
  drawn_ = false;
}
