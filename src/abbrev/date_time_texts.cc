#include "abbrev/date_time_texts.h"

#include <cstdio>

#include "library_state.h"
#include "machine/pc_services.h"

namespace vorkdemo {

namespace {

constexpr unsigned kHoursOnClockFace = 12;
// Every number is written in two digits, the year in four.
constexpr unsigned kTwoDigits = 100;
constexpr unsigned kFourDigits = 10000;

// The remainder keeps each field at two digits whatever comes in, so the texts keep a fixed
// length.
unsigned Two(unsigned value) { return value % kTwoDigits; }

}  // namespace

void FormatDateTimeTexts(const LocalDateTime &now, DateTimeTexts &texts) {
  unsigned year = now.year % kFourDigits;
  unsigned clockHour = now.hour % kHoursOnClockFace;
  // Hours 0 and 12 both leave remainder 0 and show as 12: hour 0 is "12 am", 13 is "01 pm".
  if (clockHour == 0) clockHour = kHoursOnClockFace;
  const char *half = now.hour < kHoursOnClockFace ? "am" : "pm";
  std::snprintf(texts.date, sizeof texts.date, "%02u/%02u/%02u", Two(now.month), Two(now.day), Two(year));
  std::snprintf(texts.edate, sizeof texts.edate, "%02u/%02u/%02u", Two(now.day), Two(now.month), Two(year));
  std::snprintf(texts.time, sizeof texts.time, "%02u:%02u:%02u", Two(now.hour), Two(now.minute), Two(now.second));
  std::snprintf(texts.ampm, sizeof texts.ampm, "%02u:%02u:%02u %s", clockHour, Two(now.minute), Two(now.second), half);
  std::snprintf(texts.year, sizeof texts.year, "%04u", year);
}

void RefreshDateTimeTexts() { FormatDateTimeTexts(ReadLocalDateTime(), gLibrary.abbrev.dateTime); }

}  // namespace vorkdemo
