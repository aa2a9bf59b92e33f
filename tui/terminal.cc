#include "terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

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

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                 SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// What restoring needs, prepared while it is safe, so a signal handler only
// writes bytes and sets the saved terminal mode.
struct Restore {
  bool active = false;
  termios saved{};
  char resetBytes[256] = {};
  size_t resetLength = 0;
};
Restore gRestore;
Terminal::CrashHook gCrashHook = nullptr;
volatile sig_atomic_t gInSignal = 0;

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

// Safe in a signal handler.
void RestoreRaw() {
  if (!gRestore.active) return;
  gRestore.active = false;
  ssize_t ignored = write(STDOUT_FILENO, gRestore.resetBytes, gRestore.resetLength);
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &gRestore.saved);
}

void OnFatalSignal(int sig) {
  if (!gInSignal) {
    gInSignal = 1;
    if (gCrashHook) gCrashHook();
    RestoreRaw();
  }
  signal(sig, SIG_DFL);
  raise(sig);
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
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION, nullptr);
  mouseinterval(0);
  // raw() passes the flow control keys on; make sure nothing else stops them.
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();

  gRestore = Restore{};
  gRestore.saved = saved;
  const bool reports = WantsKeyReports(term);
  const bool kitty = WantsKittyProtocol(term);
  if (reports) Append(kModifyOtherKeysOff);
  if (kitty) Append(kKittyPop);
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
  for (int sig : kFatalSignals) signal(sig, OnFatalSignal);
  if (reports) WriteOut(kModifyOtherKeysOn);
  if (kitty) WriteOut(kKittyPush);
  WriteOut(kBracketedPasteOn);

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
  if (gRestore.active) {
    endwin();
    RestoreRaw();
  }
}

void Terminal::SetCrashHook(CrashHook hook) { gCrashHook = hook; }

int Terminal::rows() const { return LINES; }
int Terminal::columns() const { return COLS; }

int Terminal::ReadUnit(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  const int ch = wgetch(stdscr);
  return ch == ERR ? KeyDecoder::kNoInput : ch;
}

InputEvent Terminal::Read(int timeoutMs) {
  InputEvent e = decoder_->Next(timeoutMs);
  if (e.kind == InputKind::CursesMouse) {
    MEVENT m{};
    if (getmouse(&m) != OK) return {};
    if (m.bstate & BUTTON1_PRESSED) return InputEvent::MouseAt(m.y, m.x);
    if (m.bstate & BUTTON4_PRESSED) return InputEvent::MouseAt(m.y, m.x, InputKind::WheelUp);
    if (m.bstate & BUTTON5_PRESSED) return InputEvent::MouseAt(m.y, m.x, InputKind::WheelDown);
    if (m.bstate & BUTTON1_RELEASED) return InputEvent::MouseAt(m.y, m.x, InputKind::MouseRelease);
    if (m.bstate & REPORT_MOUSE_POSITION) return InputEvent::MouseAt(m.y, m.x, InputKind::MouseDrag);
    return {};
  }
  return e;
}

}  // namespace tui
