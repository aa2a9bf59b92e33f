#include "terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace tui {
namespace {

// How long curses waits after ESC for the rest of a sequence it knows.
constexpr int kEscDelayMs = 25;
// Key report requests and their undoing.
constexpr std::string_view kModifyOtherKeysOn = "\x1b[>4;2m";
constexpr std::string_view kModifyOtherKeysOff = "\x1b[>4;0m";
// Kitty protocol flag 1: disambiguate (Ctrl+I, Esc ... as CSI u reports).
constexpr std::string_view kKittyPush = "\x1b[>1u";
constexpr std::string_view kKittyPop = "\x1b[<u";
constexpr std::string_view kMouseOff = "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l";
// Pasted text comes between CSI 200~ and CSI 201~, so it is never taken for keys.
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";

// Every signal that ends the program by default, bar SIGKILL and those only
// sent on purpose (SIGUSR1 ...): a CPU time limit (SIGXCPU) or a system
// call the system refuses (SIGSYS) must not lose text either.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT, SIGTRAP, SIGSYS,
                                 SIGXCPU, SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// What restoring needs, prepared while it is safe, so a signal handler only
// writes bytes and sets the saved terminal mode.
struct Restore {
  bool active = false;
  termios saved{};    // the shell's
  termios program{};  // ours: raw
  char resetBytes[256] = {};
  size_t resetLength = 0;
};
Restore gRestore;
Terminal::CrashHook gCrashSave = nullptr;
Terminal::CrashHook gCrashReport = nullptr;
volatile sig_atomic_t gInSignal = 0;
// Set when the program went on after a stop: the next Read redraws.
volatile sig_atomic_t gResumed = 0;

void Append(std::string_view bytes) {
  const size_t room = sizeof gRestore.resetBytes - gRestore.resetLength;
  const size_t n = bytes.size() < room ? bytes.size() : room;
  std::memcpy(gRestore.resetBytes + gRestore.resetLength, bytes.data(), n);
  gRestore.resetLength += n;
}

void AppendCapability(const char *name) {
  char *value = tigetstr(name);
  if (value && value != reinterpret_cast<char *>(-1)) Append(value);
}

// The terminal as the shell had it. Safe in a signal handler.
void WriteReset() {
  ssize_t ignored = write(STDOUT_FILENO, gRestore.resetBytes, gRestore.resetLength);
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &gRestore.saved);
}

// Safe in a signal handler.
void RestoreRaw() {
  if (!gRestore.active) return;
  gRestore.active = false;
  WriteReset();
}

// A stop from outside (kill -TSTP, a job-control shell; Ctrl+Z is a key
// here): the shell gets its terminal back, modes off, until SIGCONT; then
// raw input at once, and the next Read redraws and asks for the modes again.
void OnStop(int) {
  const int savedErrno = errno;
  if (gRestore.active) WriteReset();
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  raise(SIGTSTP);  // stopped here; SIGCONT goes on
  sigaction(SIGTSTP, &ours, nullptr);
  if (gRestore.active) {
    tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.program);
    gResumed = 1;
  }
  errno = savedErrno;
}

void CatchStop(bool on) {
  struct sigaction action {};
  action.sa_handler = on ? OnStop : SIG_DFL;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, nullptr);
}

void OnFatalSignal(int sig) {
  if (!gInSignal) {
    gInSignal = 1;
    if (gCrashSave) gCrashSave();
    RestoreRaw();
    if (gCrashReport) gCrashReport();
  }
  signal(sig, SIG_DFL);
  raise(sig);
  // Ends the program here, by this signal, before one that waited behind it.
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, sig);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

// A second signal (the hang-up that follows a kill, a closed terminal) waits
// until the crash copies are whole and the terminal is the shell's; so does a
// stop.
void CatchFatalSignals() {
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kFatalSignals) sigaddset(&action.sa_mask, sig);
  sigaddset(&action.sa_mask, SIGTSTP);
  for (int sig : kFatalSignals) sigaction(sig, &action, nullptr);
}

void RestoreAtExit() {
  if (gRestore.active) {
    endwin();
    RestoreRaw();
  }
}

bool WantsKeyReports(std::string_view term) {
  for (std::string_view plain : {"linux", "vt", "dumb", "cons", "ansi"}) {
    if (term.starts_with(plain)) return false;
  }
  return true;
}

bool WantsKittyProtocol(std::string_view term) {
  return term.starts_with("xterm-kitty") || term.starts_with("foot") || std::getenv("KITTY_WINDOW_ID");
}

void WriteOut(std::string_view bytes) {
  ssize_t ignored = write(STDOUT_FILENO, bytes.data(), bytes.size());
  (void)ignored;
}

// The requests the terminal forgets with every reset.
struct Modes {
  bool keyReports = false;
  bool kitty = false;
};
Modes gModes;

void AskForModes() {
  if (gModes.keyReports) WriteOut(kModifyOtherKeysOn);
  if (gModes.kitty) WriteOut(kKittyPush);
  WriteOut(kBracketedPasteOn);
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(std::string *error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return nullptr;
  }
  const char *termEnv = std::getenv("TERM");
  const std::string_view term = termEnv ? termEnv : "";
  if (term.empty() || term == "dumb") {
    *error = "the terminal type (TERM) is not set to a full-screen terminal";
    return nullptr;
  }
  // Terminals speak UTF-8 (the key decoder reads it whatever the locale says);
  // curses writes wide characters only in a UTF-8 locale.
  // Where no UTF-8 locale is to be had, the plain C one: the screen then shows
  // '?' for what is not ASCII, and no character class depends on the user's.
  auto utf8 = [] { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; };
  setlocale(LC_CTYPE, "");
  if (!utf8()) setlocale(LC_CTYPE, "C.UTF-8");
  if (!utf8()) setlocale(LC_CTYPE, "C");
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  SCREEN *screen = newterm(nullptr, stdout, stdin);
  if (!screen) {
    *error = "curses cannot drive the terminal '" + std::string(term) + "'";
    return nullptr;
  }
  set_term(screen);
  std::unique_ptr<Terminal> t(new Terminal());
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  // Presses, the wheel, and moves with the button held (a drag selects).
  // A press and its release read in one go come as one click: asked for too.
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED |
                REPORT_MOUSE_POSITION,
            nullptr);
  mouseinterval(0);
  // raw() passes the flow control keys on; make sure nothing else stops them.
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();

  gRestore = Restore{};
  gRestore.saved = saved;
  gRestore.program = mode;
  gModes = Modes{WantsKeyReports(term), WantsKittyProtocol(term)};
  if (gModes.keyReports) Append(kModifyOtherKeysOff);
  if (gModes.kitty) Append(kKittyPop);
  Append(kMouseOff);
  Append(kBracketedPasteOff);
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("rmkx");
  AppendCapability("rmcup");
  gRestore.active = true;
  static bool atExitSet = false;
  if (!atExitSet) {
    std::atexit(RestoreAtExit);
    atExitSet = true;
  }
  CatchFatalSignals();
  CatchStop(true);
  AskForModes();

  KeyDecoder::Options options;
  const char *kbs = tigetstr("kbs");
  options.backspaceIsCtrlH = kbs && kbs != reinterpret_cast<char *>(-1) && std::string_view(kbs) == "\b";
  t->decoder_ = std::make_unique<KeyDecoder>([raw = t.get()](int ms) { return raw->ReadUnit(ms); },
                                             [](int code) {
                                               const char *name = keyname(code);
                                               return std::string(name ? name : "");
                                             },
                                             options);
  return t;
}

Terminal::~Terminal() {
  for (int sig : kFatalSignals) signal(sig, SIG_DFL);
  CatchStop(false);
  if (gRestore.active) {
    endwin();
    RestoreRaw();
  }
}

void Terminal::SetCrashHooks(CrashHook save, CrashHook report) {
  gCrashSave = save;
  gCrashReport = report;
}

int Terminal::rows() const { return LINES; }
int Terminal::columns() const { return COLS; }

int Terminal::ReadUnit(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  const int ch = wgetch(stdscr);
  return ch == ERR ? KeyDecoder::kNoInput : ch;
}

InputEvent Terminal::Read(int timeoutMs) {
  if (gResumed) {
    gResumed = 0;
    // Curses leaves and comes back (keypad and mouse modes, the alternate
    // screen), drawing the whole screen anew; its size may have changed.
    endwin();
    clearok(curscr, TRUE);
    doupdate();
    AskForModes();
    return InputEvent::Of(InputKind::Resize);
  }
  if (pendingRelease_) {
    const InputEvent release = *pendingRelease_;
    pendingRelease_.reset();
    return release;
  }
  InputEvent e = decoder_->Next(timeoutMs);
  if (e.kind == InputKind::CursesMouse) {
    MEVENT m{};
    if (getmouse(&m) != OK) return {};
    if (m.bstate & BUTTON1_PRESSED) return InputEvent::MouseAt(m.y, m.x);
    if (m.bstate & BUTTON1_CLICKED) {
      pendingRelease_ = InputEvent::MouseAt(m.y, m.x, InputKind::MouseRelease);
      return InputEvent::MouseAt(m.y, m.x);
    }
    if (m.bstate & BUTTON4_PRESSED) return InputEvent::MouseAt(m.y, m.x, InputKind::WheelUp);
    if (m.bstate & BUTTON5_PRESSED) return InputEvent::MouseAt(m.y, m.x, InputKind::WheelDown);
    if (m.bstate & BUTTON1_RELEASED) return InputEvent::MouseAt(m.y, m.x, InputKind::MouseRelease);
    if (m.bstate & REPORT_MOUSE_POSITION) return InputEvent::MouseAt(m.y, m.x, InputKind::MouseDrag);
    return {};
  }
  return e;
}

}  // namespace tui
