/*
 * Names, makes and opens the folder for crash copies and builds the copies' names. NameCrashFolder
 * must run first, in normal operation, since it allocates and may read the password database,
 * which a signal handler must not do. It leaves the path in gFolder; MakeCrashFolder then works
 * from that and leaves an open descriptor in gFolderFd. CrashFolderCopyName puts gFolder in front
 * of each name.
 */
#include "crash_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "crash_copy.h"
#include "fixed_text.h"

namespace tui {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kOthersBits = 0077;
constexpr std::string_view kBelowState = "/vork/crash";
constexpr std::string_view kStateBelowHome = "/.local/state";
constexpr std::string_view kNoFileName = "UNTITLED";

// Fixed storage, so that a signal handler can read it without allocating. An empty string means
// that no folder is known.
char gFolder[PATH_MAX];
int gFolderFd = -1;

// The calendar date of a count of days since 1970-01-01 (proleptic Gregorian).
struct Date {
  int64_t year;
  unsigned month, day;
};
// Counts from 1 March of year 0, so a leap day comes last in its year, and in eras of 400 years,
// which all have 146097 days. Day 0 becomes 719468: era 4, year 369 of it, day 306 from March,
// which is month 10 from March, or January. January and February belong to the next calendar year,
// hence 1600 + 369 + 1 = 1970.
Date DateOfDays(int64_t days) {
  constexpr int64_t kShiftToMarch0000 = 719468, kDaysPerEra = 146097, kYearsPerEra = 400;
  const int64_t z = days + kShiftToMarch0000;
  const int64_t era = (z >= 0 ? z : z - kDaysPerEra + 1) / kDaysPerEra;
  const int64_t dayOfEra = z - era * kDaysPerEra;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const unsigned day = static_cast<unsigned>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return {yearOfEra + era * kYearsPerEra + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::string CrashFolderFor(const char *stateHome, const char *home) {
  if (stateHome && stateHome[0] == '/') return std::string(stateHome) + std::string(kBelowState);
  if (home && home[0] == '/') return std::string(home) + std::string(kStateBelowHome) + std::string(kBelowState);
  return {};
}

void NameCrashFolder() {
  const char *home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd *user = getpwuid(getuid());
    home = user ? user->pw_dir : nullptr;
  }
  const std::string folder = CrashFolderFor(std::getenv("XDG_STATE_HOME"), home);
  gFolder[0] = '\0';
  // A path that does not fit leaves the name empty, and MakeCrashFolder then gives ENOENT instead
  // of making a folder under a cut name.
  if (folder.size() < sizeof gFolder) std::memcpy(gFolder, folder.c_str(), folder.size() + 1);
}

const char *CrashFolder() { return gFolder; }

int MakeCrashFolder() {
  if (gFolder[0] == '\0') return ENOENT;
  char path[PATH_MAX];
  std::memcpy(path, gFolder, sizeof path);
  // From the top down; a folder there already is no fault.
  for (size_t i = 1; path[i] != '\0'; ++i) {
    if (path[i] != '/') continue;
    path[i] = '\0';
    const int made = mkdir(path, kFolderMode);
    path[i] = '/';
    if (made != 0 && errno != EEXIST) return errno;
  }
  if (mkdir(path, kFolderMode) != 0 && errno != EEXIST) return errno;
  // Closing the earlier descriptor keeps repeated calls from using up more of them, and -1 stands
  // if a step below fails.
  if (gFolderFd >= 0) close(gFolderFd);
  gFolderFd = -1;
  // Checked and written through one descriptor: a folder swapped for a link
  // or another's after the check is never reached.
  const int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? ENOTDIR : errno;
  struct stat info {};
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (info.st_uid != geteuid()) {
    // The owner is checked before the mode, so fchmod is tried only on the user's own folder.
    error = EPERM;
  } else if ((info.st_mode & kOthersBits) != 0 && fchmod(fd, kFolderMode) != 0) {
    error = errno;
  }
  if (error != 0) {
    close(fd);
    return error;
  }
  gFolderFd = fd;
  return 0;
}

int CrashFolderFd() { return gFolderFd; }

bool CrashFolderCopyName(std::string_view fileName, time_t when, int n, char *out, size_t size) {
  constexpr int64_t kSecondsPerDay = 86400, kSecondsPerHour = 3600, kSecondsPerMinute = 60;
  const size_t slash = fileName.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  if (base.empty()) base = kNoFileName;
  const size_t dot = base.find_last_of('.');
  // A dot at the very start is no extension: ".profile" stays whole instead of leaving an empty
  // stem.
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? base : base.substr(0, dot);
  const int64_t seconds = static_cast<int64_t>(when);
  // Rounds down for times before 1970 too: second -1 is day -1 with 86399 seconds in it, so inDay
  // is never negative.
  const int64_t days = (seconds >= 0 ? seconds : seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const int64_t inDay = seconds - days * kSecondsPerDay;
  const Date date = DateOfDays(days);
  FixedText name(out, size);
  name.Add(gFolder).Add("/").Add(stem).Add("-");
  name.AddNumber(static_cast<uint64_t>(date.year), 4).AddNumber(date.month, 2).AddNumber(date.day, 2).Add("-");
  name.AddNumber(static_cast<uint64_t>(inDay / kSecondsPerHour), 2)
      .AddNumber(static_cast<uint64_t>(inDay % kSecondsPerHour / kSecondsPerMinute), 2)
      .AddNumber(static_cast<uint64_t>(inDay % kSecondsPerMinute), 2);
  // Suffixes differ only for n 0 to 9, so beyond that the number itself has to keep the names
  // apart.
  if (n > kLastCopySuffix) name.Add("-").AddNumber(static_cast<uint64_t>(n));
  name.Add(CrashCopySuffix(n > kLastCopySuffix ? 0 : n));
  return name.Terminate();
}

}  // namespace tui
