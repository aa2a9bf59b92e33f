#include "progress_line.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace {

constexpr auto kDelay = std::chrono::milliseconds(500);
constexpr auto kInterval = std::chrono::milliseconds(100);
constexpr double kPercent = 100.0;
constexpr const char *kClearLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(std::string command, size_t fileCount)
    : command_(std::move(command)), fileCount_(fileCount), shown_(isatty(STDERR_FILENO) != 0), owner_(getpid()) {}

bool ProgressLine::Drawing() const { return shown_ && getpid() == owner_; }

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
  std::fprintf(stderr, "%s%s: %zu/%zu %s %3d%%", kClearLine, command_.c_str(), index_ + 1, fileCount_,
               name_.c_str(), static_cast<int>(fraction * kPercent));
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressLine::Clear() {
  if (!drawn_ || !Drawing()) return;
  std::fputs(kClearLine, stderr);
  std::fflush(stderr);
  drawn_ = false;
}
