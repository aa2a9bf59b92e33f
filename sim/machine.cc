#include "machine.h"

#include <chrono>
#include <ctime>

#include "os/clock.h"

namespace sim {
namespace {

constexpr uint64_t kHundredthsPerSecond = 100;
constexpr uint64_t kHundredthsPerDay = 24ull * 60 * 60 * kHundredthsPerSecond;
// 18.2 ticks a second: a tick is 1000/182 hundredths.
constexpr uint64_t kHundredthsPerTickNumerator = 1000;
constexpr uint64_t kHundredthsPerTickDenominator = 182;

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

LocalDateTime AddHundredths(const LocalDateTime &base, uint64_t hundredths) {
  LocalDateTime t = base;
  uint64_t inDay = ((t.hour * 60ull + t.minute) * 60 + t.second) * kHundredthsPerSecond + t.hundredths;
  inDay += hundredths;
  uint64_t days = inDay / kHundredthsPerDay;
  inDay %= kHundredthsPerDay;
  t.hundredths = static_cast<uint8_t>(inDay % kHundredthsPerSecond);
  inDay /= kHundredthsPerSecond;
  t.second = static_cast<uint8_t>(inDay % 60);
  inDay /= 60;
  t.minute = static_cast<uint8_t>(inDay % 60);
  t.hour = static_cast<uint8_t>(inDay / 60);
  // A month outside 1 to 12 or a day below 1 becomes 1, which keeps the index into the month table
  // in range.
  int year = t.year, month = t.month < 1 || t.month > 12 ? 1 : t.month, day = t.day < 1 ? 1 : t.day;
  while (days > 0) {
    const int left = DaysInMonth(year, month) - day;  // days to the month's last
    if (days <= static_cast<uint64_t>(left)) {
      day += static_cast<int>(days);
      days = 0;
    } else {
      // The extra 1 is the step onto the next month's first day. January 30 plus 3 days: 1 day is
      // left, so 2 are used up, and the remaining 1 leads from February 1 to February 2.
      days -= static_cast<uint64_t>(left) + 1;
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  t.year = static_cast<uint16_t>(year);
  t.month = static_cast<uint8_t>(month);
  t.day = static_cast<uint8_t>(day);
  return t;
}

void Machine::SetScreenSize(uint16_t columns, uint16_t rows) {
  // Zero is raised to 1; with 0 rows VideoLastRow would wrap to 65535.
  columns_ = columns == 0 ? 1 : columns;
  rows_ = rows == 0 ? 1 : rows;
}

void Machine::SetLocalTime(const LocalDateTime &time) {
  timeBase_ = time;
  timeBaseTicks_ = ticks_;
  systemClock_ = false;
}

LocalDateTime Machine::LocalTime() const {
  if (systemClock_) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    os::LocalCalendarTime(seconds, local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    LocalDateTime t;
    t.year = static_cast<uint16_t>(local.tm_year + 1900);
    t.month = static_cast<uint8_t>(local.tm_mon + 1);
    t.day = static_cast<uint8_t>(local.tm_mday);
    t.hour = static_cast<uint8_t>(local.tm_hour);
    t.minute = static_cast<uint8_t>(local.tm_min);
    t.second = static_cast<uint8_t>(local.tm_sec % 60);
    t.hundredths = static_cast<uint8_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10 % 100);
    return t;
  }
  const uint64_t elapsed = ticks_ - timeBaseTicks_;
  return AddHundredths(timeBase_, elapsed * kHundredthsPerTickNumerator / kHundredthsPerTickDenominator);
}

void Machine::AddFileFault(const FileFaultRule &rule) { rules_.push_back({rule, 0}); }

int32_t Machine::FileFault(int16_t operation, int32_t requested) {
  int32_t answer = kFileFaultNone;
  bool answered = false;
  for (PlannedFault &p : rules_) {
    if (p.rule.operation != 0 && p.rule.operation != operation) continue;
    // Every matching rule counts the operation, even after another has answered. If two come due
    // together, the one added first gives the answer, and both are removed below.
    if (++p.seen == p.rule.nth && !answered) {
      answer = p.rule.answer;
      answered = true;
    }
  }
  std::erase_if(rules_, [](const PlannedFault &p) { return p.seen >= p.rule.nth; });
  fileOperations_.push_back({operation, requested, answer});
  return answer;
}

}  // namespace sim
