// The terminal editor's own time for one key on a 47,000-line program: the
// key through the library's event handler and the stand-in's editor, then the
// whole screen composed and written (curses, to /dev/null), as vork edit does
// for every key. Then the same at the end of one 10 MB line, whose cost
// should not grow with the line.
#include <benchmark/benchmark.h>
#include <curses.h>

#include <cstdio>
#include <string>

#include "library_in_host.h"
#include "sim/key_code.h"
#include "tui/code_page.h"
#include "tui/editor_screen.h"

namespace {

constexpr int kLines = 47'000;
constexpr KeyCode kCtrlEnd = sim::kKeyCtrlEnd | kModCtrl;
constexpr KeyCode kCtrlHome = sim::kKeyCtrlHome | kModCtrl;
constexpr KeyCode kCtrlRight = sim::kKeyCtrlRight | kModCtrl;

std::string Program() {
  const std::string block =
      "PROCEDURE Step\r\n"
      "\tPRIVATE m.count\r\n"
      "\tm.count = 0\r\n"
      "\tSCAN FOR status = \"D\"\r\n"
      "\t\tIF m.count > 10\r\n"
      "\t\t\tREPLACE status WITH \"C\"\r\n"
      "\t\tENDIF\r\n"
      "\t\tm.count = m.count + 1\r\n"
      "\tENDSCAN\r\n"
      "\tRETURN\r\n";
  std::string text;
  for (int i = 0; i < kLines / 10; ++i) text += block;
  return text;
}

// A curses screen of 80x25 that writes to /dev/null.
struct NullScreen {
  FILE *out = std::fopen("/dev/null", "w");
  FILE *in = std::fopen("/dev/null", "r");
  SCREEN *screen = out && in ? newterm("xterm", out, in) : nullptr;
  NullScreen() {
    if (!screen) return;
    set_term(screen);
    resizeterm(25, 80);
  }
  ~NullScreen() {
    if (screen) {
      endwin();
      delscreen(screen);
    }
    if (out) std::fclose(out);
    if (in) std::fclose(in);
  }
};

// One line of 10 MB, tabs in it.
std::string LongLine() {
  constexpr size_t kBytes = 10u << 20;
  std::string text;
  text.reserve(kBytes + 16);
  while (text.size() < kBytes) text += "m.a = m.b\t+ 1; ";
  return text;
}

void KeyAndPaint(benchmark::State &state, const std::string &text, std::vector<KeyCode> keys, KeyCode reset) {
  NullScreen curses;
  sim::Host host;
  if (!curses.screen || !SwitchOnLibraryIn(host)) {
    state.SkipWithError("no curses screen or no library");
    return;
  }
  host.machine().SetScreenSize(80, 24);
  host.OpenWindow("BIG.PRG", text);
  host.PressKey(reset);
  tui::EditorScreen screen(host);
  screen.SetCodePage(tui::CodePage::Find(437));
  const tui::StatusInfo status;
  size_t next = 0;
  for (auto _ : state) {
    host.PressKey(keys[next]);
    next = (next + 1) % keys.size();
    host.FrontWindow()->KeepCursorVisible();
    screen.Paint(status);
  }
}

void TypeALetter(benchmark::State &state) { KeyAndPaint(state, Program(), {'x'}, kCtrlEnd); }
void CursorDown(benchmark::State &state) { KeyAndPaint(state, Program(), {sim::kKeyDown}, kCtrlHome); }
void PageDownAndUp(benchmark::State &state) {
  KeyAndPaint(state, Program(), {sim::kKeyPageDown, sim::kKeyPageUp}, kCtrlHome);
}
void WordRight(benchmark::State &state) { KeyAndPaint(state, Program(), {kCtrlRight}, kCtrlHome); }
void TextEndAndStart(benchmark::State &state) { KeyAndPaint(state, Program(), {kCtrlEnd, kCtrlHome}, kCtrlHome); }
void TypeAtTheEndOfALongLine(benchmark::State &state) { KeyAndPaint(state, LongLine(), {'x'}, kCtrlEnd); }
void BackspaceAtTheEndOfALongLine(benchmark::State &state) {
  KeyAndPaint(state, LongLine(), {'x', sim::kKeyBackspace}, kCtrlEnd);
}

}  // namespace

BENCHMARK(TypeALetter)->Unit(benchmark::kMicrosecond);
BENCHMARK(CursorDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDownAndUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(WordRight)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextEndAndStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(TypeAtTheEndOfALongLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BackspaceAtTheEndOfALongLine)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
