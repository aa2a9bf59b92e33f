// The terminal editor's own time for one key on a 47,000-line program: the
// key through the library's event handler and the stand-in's editor, then the
// whole screen composed and written (curses, to /dev/null), as vork edit does
// for every key, plain and in colours by token. Then the same at the end of
// one 10 MB line, whose cost should not grow with the line; and the first
// paint at the program's end, which classifies every line above the view.
#include <benchmark/benchmark.h>
#include <curses.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "drive/library_start.h"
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
  // The block is ten lines long, so 4,700 copies make the 47,000 lines.
  for (int i = 0; i < kLines / 10; ++i) text += block;
  return text;
}

// The deliverable loaded from its file as vork edit loads it, with the line
// classifier the colours come from.
bool StartedIn(sim::Host &host) {
  std::string error;
  return drive::StartLibrary(host, drive::Deliverable::Dos, error);
}

// A curses screen of 80x25 that writes to /dev/null.
struct NullScreen {
  FILE *out = std::fopen("/dev/null", "w");
  FILE *in = std::fopen("/dev/null", "r");
  // Members are initialised in the order they are declared, so screen has to stand after out and
  // in. It is null when either file did not open or newterm failed.
  SCREEN *screen = out && in ? newterm("xterm", out, in) : nullptr;
  NullScreen() {
    if (!screen) return;
    set_term(screen);
    // The size is set by hand, rows first, because /dev/null has no window size to ask for.
    resizeterm(25, 80);
  }
  ~NullScreen() {
    // The screen goes before the files, since endwin still writes to out.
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

// The editor on a text, its cursor put by a key: where each benchmark starts.
struct EditorOn {
  NullScreen curses;
  sim::Host host;
  bool ready = false;

  EditorOn(const std::string &text, KeyCode reset) {
    if (!curses.screen || !StartedIn(host)) return;
    host.machine().SetScreenSize(80, 24);
    host.OpenWindow("BIG.PRG", text);
    host.PressKey(reset);
    host.FrontWindow()->KeepCursorVisible();
    ready = true;
  }
  std::unique_ptr<tui::EditorScreen> Screen(bool colours) {
    auto screen = std::make_unique<tui::EditorScreen>(host);
    screen->SetCodePage(tui::CodePage::Find(437));
    screen->StartColours(colours);
    return screen;
  }
};

void KeyAndPaint(benchmark::State &state, const std::string &text, std::vector<KeyCode> keys, KeyCode reset,
                 bool colours) {
  EditorOn editor(text, reset);
  if (!editor.ready) {
    state.SkipWithError("no curses screen or no library");
    return;
  }
  const std::unique_ptr<tui::EditorScreen> screen = editor.Screen(colours);
  const tui::StatusInfo status;
  size_t next = 0;
  for (auto _ : state) {
    editor.host.PressKey(keys[next]);
    next = (next + 1) % keys.size();
    editor.host.FrontWindow()->KeepCursorVisible();
    screen->Paint(status);
  }
}

void TypeALetter(benchmark::State &state, bool colours) { KeyAndPaint(state, Program(), {'x'}, kCtrlEnd, colours); }
void CursorDown(benchmark::State &state, bool colours) {
  KeyAndPaint(state, Program(), {sim::kKeyDown}, kCtrlHome, colours);
}
void PageDownAndUp(benchmark::State &state, bool colours) {
  KeyAndPaint(state, Program(), {sim::kKeyPageDown, sim::kKeyPageUp}, kCtrlHome, colours);
}
void WordRight(benchmark::State &state, bool colours) { KeyAndPaint(state, Program(), {kCtrlRight}, kCtrlHome, colours); }
void TextEndAndStart(benchmark::State &state, bool colours) {
  KeyAndPaint(state, Program(), {kCtrlEnd, kCtrlHome}, kCtrlHome, colours);
}
void TypeAtTheEndOfALongLine(benchmark::State &state, bool colours) {
  KeyAndPaint(state, LongLine(), {'x'}, kCtrlEnd, colours);
}
void BackspaceAtTheEndOfALongLine(benchmark::State &state, bool colours) {
  KeyAndPaint(state, LongLine(), {'x', sim::kKeyBackspace}, kCtrlEnd, colours);
}

// A screen that has painted nothing yet, at the program's end: in colours
// every line above the view is classified once.
void FirstPaintAtTheEnd(benchmark::State &state) {
  EditorOn editor(Program(), kCtrlEnd);
  if (!editor.ready) {
    state.SkipWithError("no curses screen or no library");
    return;
  }
  const tui::StatusInfo status;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<tui::EditorScreen> screen = editor.Screen(true);
    state.ResumeTiming();
    screen->Paint(status);
    state.PauseTiming();
    screen.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK_CAPTURE(TypeALetter, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeALetter, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CursorDown, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CursorDown, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PageDownAndUp, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PageDownAndUp, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WordRight, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WordRight, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextEndAndStart, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextEndAndStart, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeAtTheEndOfALongLine, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TypeAtTheEndOfALongLine, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackspaceAtTheEndOfALongLine, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BackspaceAtTheEndOfALongLine, coloured, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstPaintAtTheEnd)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
