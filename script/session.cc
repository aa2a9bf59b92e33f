/*
 * Runs script lines against a Host and writes what happens to a transcript. Feed passes a line to
 * FeedLine, which either adds it to an open FILE block or parses it and hands the statement to
 * Run; new faults are then printed and the transcript flushed. Callbacks plugged into the Host
 * share the session's answer queue and output stream, so the Host must outlive the session.
 * Counters of what was already printed let LOG and the fault report show just the new records.
 * RunScript drives all this for a whole script and stops at the first error.
 */
#include "script/session.h"

#include <new>

#include "sim/key_labels.h"
#include "script/escape.h"
#include "script/library_call.h"
#include "sim/library_path.h"
#include "script/popup.h"
#include "sim/user_file.h"

namespace script {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Uses the keyword rules of the scanner, so "endf && done" also closes a block. A line with more
// text after the word, such as "ENDFILE x", belongs to the file.
bool IsEndFile(std::string_view line) {
  ScriptScanner scanner(StripComment(line));
  return scanner.Keyword("ENDFILE") && scanner.AtEnd();
}

std::string FormatPlace(const sim::EditorWindow &window, TextPos pos) {
  sim::LineColumn place = window.LineColumnOf(pos);
  return std::to_string(place.line) + ":" + std::to_string(place.column);
}

// Text is escaped before it is printed; values of other types go through the Host's formatter.
std::string PrintedValue(const sim::FoxValue &value) {
  return value.type == sim::FoxValue::Type::Character ? EscapeText(value.text) : sim::FormatFoxValue(value);
}

// Prints the records of list added since mark, and moves mark on.
template <typename Record, typename Format>
void PrintNew(std::ostream &out, const std::vector<Record> &list, size_t *mark, Format format) {
  // A list shorter than its mark has been emptied or cut since the last call, so it is printed
  // from its start: with mark 5 and two records, both are written.
  if (*mark > list.size()) *mark = 0;
  for (size_t i = *mark; i < list.size(); ++i) out << format(list[i]) << '\n';
  *mark = list.size();
}

}  // namespace

ScriptSession::ScriptSession(sim::Host &host, std::ostream &transcript, ScriptOptions options)
    : host_(host), out_(transcript), options_(std::move(options)) {
  if (options_.libraryDirectory.empty()) options_.libraryDirectory = sim::LibraryDirectory();
  // Copied before the test, so options_.prompt stays as the caller gave it and the fallback to
  // queued answers lives only in the executor.
  PromptProcedure prompt = options_.prompt;
  if (!prompt) {
    prompt = [this](const PromptRequest &) -> std::optional<PromptAnswer> {
      if (answers_.empty()) return std::nullopt;
      // Answers leave in the order the ANSWER statements queued them, one for each prompt.
      PromptAnswer answer = std::move(answers_.front());
      answers_.pop_front();
      return answer;
    };
  }
  // These callbacks hold this session or its stream. The destructor must clear each of them, or
  // the Host would later call into a destroyed object.
  host_.SetStatementExecutor(MakeStatementExecutor(host_, std::move(prompt), &out_));
  host_.SetPopupChooser(MakeScriptPopupChooser(host_, &out_));
  host_.SetNoticeObserver([this](const std::string &notice) { out_ << EscapeInline(notice) << '\n'; });
  // Faults from before the session are counted as seen and not reported. The LOG marks start at
  // zero instead, so a first LOG also prints records older than the session.
  memoryFaultsSeen_ = host_.memory().faults().size();
  hostFaultsSeen_ = host_.log().faults.size();
}

ScriptSession::~ScriptSession() {
  host_.SetStatementExecutor({});
  host_.SetPopupChooser({});
  host_.SetNoticeObserver({});
}

// FeedLine sets error->line before anything can fail; on success the contents of error mean
// nothing.
bool ScriptSession::Feed(std::string_view line, ScriptError *error) {
  // A message may echo the script's bytes: written as the transcript writes them.
  const bool ran = FeedLine(line, error);
  if (!ran) error->message = EscapeInline(error->message);
  return ran;
}

bool ScriptSession::FeedLine(std::string_view line, ScriptError *error) {
  // Counted and published before the line is looked at, so errors and the watcher refer to the
  // current line, including lines inside a FILE block.
  ++line_;
  if (options_.lineWatch) options_.lineWatch->store(line_);
  // The reader splits at '\n', which leaves the '\r' of a CRLF ending on the line. Without this, a
  // gathered file line would end in "\r\r\n".
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (file_) {
    // Gathered lines are kept as they are, comments and blanks included, and each gets a CRLF
    // whatever ending the script used.
    if (!IsEndFile(line)) {
      file_->bytes.append(line);
      file_->bytes.append(kLineEnd);
      return true;
    }
    // The block is closed before the write, so a failed write does not leave the session
    // swallowing later statements as file text. Moving from the optional does not empty it, hence
    // the reset.
    OpenFile done = std::move(*file_);
    file_.reset();
    error->line = line_;
    return WriteFile(done.name, done.bytes, &error->message);
  }
  ScriptStatement statement;
  error->line = line_;
  // Returns before the fault report, since a line that does not parse has run nothing.
  if (!ParseStatement(line, &statement, &error->message)) return false;
  bool ran = Run(statement, &error->message);
  // Done even when Run failed, so the faults of a failing statement appear next to it and not
  // after a later one.
  ReportFaults();
  out_.flush();
  return ran;
}

// The error names the line of the FILE statement, where the block was opened, and not the last
// line of the script. The gathered bytes are dropped unwritten.
bool ScriptSession::Finish(ScriptError *error) {
  if (!file_) return true;
  error->line = file_->line;
  error->message = "FILE '" + EscapeInline(file_->name) + "' has no ENDFILE";
  file_.reset();
  return false;
}

bool ScriptSession::Evaluate(const ScriptExpression &expression, sim::FoxValue *value, std::string *error) {
  return EvaluateExpression(expression, LibraryCaller(host_), value, error);
}

// There is no conversion: a number or logical is refused, with what naming the statement in the
// message.
bool ScriptSession::EvaluateText(const ScriptExpression &expression, const char *what, std::string *text,
                                 std::string *error) {
  sim::FoxValue value;
  if (!Evaluate(expression, &value, error)) return false;
  if (value.type != sim::FoxValue::Type::Character) {
    *error = std::string(what) + " takes a character value, not " + sim::FormatFoxValue(value);
    return false;
  }
  *text = std::move(value.text);
  return true;
}

// An unknown name is refused before the release, so the loaded library stays. A load that fails
// comes after it, so the previous library is gone by then. An empty name just releases, and
// succeeds even with nothing loaded.
bool ScriptSession::SetLibrary(const std::string &which, std::string *error) {
  std::string_view file;
  if (which == "DOS") file = sim::kDosModuleFile;
  else if (which == "WIN") file = sim::kWinModuleFile;
  else if (!which.empty()) {
    *error = "unknown library '" + which + "' (DOS or WIN)";
    return false;
  }
  // As in FoxPro, SET LIBRARY TO first releases the library loaded before.
  if (host_.libraryLoaded()) host_.ReleaseLibrary();
  if (file.empty()) return true;
  std::string path = options_.libraryDirectory + "/" + std::string(file);
  std::string why;
  if (!host_.LoadLibrary(path, &why)) {
    *error = "cannot load '" + path + "'" + (why.empty() ? "" : ": " + why);
    return false;
  }
  return true;
}

bool ScriptSession::WriteFile(const std::string &name, std::string_view bytes, std::string *error) {
  const sim::WriteResult written = sim::ReplaceUserFile(name, bytes);
  if (!written.ok()) *error = "cannot write '" + name + "': " + written.reason;
  return written.ok();
}

// Null comes with error set, so callers can return false at once; the same holds for FrontWindow.
sim::EditorWindow *ScriptSession::NamedWindow(const std::string &name, std::string *error) {
  sim::EditorWindow *window = host_.FindWindow(name);
  if (!window) *error = "no window named '" + name + "'";
  return window;
}

sim::EditorWindow *ScriptSession::FrontWindow(std::string *error) {
  sim::EditorWindow *window = host_.FrontWindow();
  if (!window) *error = "no window open";
  return window;
}

// Relies on the parser for the operands: each case indexes numbers without a size test, except
// Choose, where an empty list has a meaning. False comes with error set.
bool ScriptSession::Run(const ScriptStatement &st, std::string *error) {
  const std::vector<int64_t> &n = st.numbers;
  switch (st.kind) {
    case StatementKind::Nothing:
      return true;
    case StatementKind::SetLibrary:
      return SetLibrary(st.name, error);
    case StatementKind::ReleaseLibrary:
      if (!host_.ReleaseLibrary()) {
        *error = "no library loaded";
        return false;
      }
      return true;
    case StatementKind::Evaluate: {
      sim::FoxValue value;
      return Evaluate(st.expression, &value, error);
    }
    case StatementKind::Print: {
      // Every value is evaluated before anything is printed, so a failing
      // one leaves no half line.
      sim::FoxValue value;
      if (!Evaluate(st.expression, &value, error)) return false;
      std::string line = PrintedValue(value);
      for (const ScriptExpression &next : st.more) {
        if (!Evaluate(next, &value, error)) return false;
        line += ' ' + PrintedValue(value);
      }
      out_ << line << '\n';
      return true;
    }
    case StatementKind::FileBlock:
      // Opens the block only; FeedLine gathers the lines that follow. The line number is kept for
      // the message of Finish.
      file_ = OpenFile{st.name, line_, {}};
      return true;
    case StatementKind::FileBytes: {
      std::string bytes;
      // WriteFile is reached only with a character value, so a failed expression leaves the file
      // untouched.
      return EvaluateText(st.expression, "FILE =", &bytes, error) && WriteFile(st.name, bytes, error);
    }
    case StatementKind::EndFile:
      *error = "ENDFILE without FILE";
      return false;
    case StatementKind::ModifyCommand:
      // A file already open is brought to the front, as FoxPro does.
      return host_.ModifyCommand(st.name, error) != 0;
    case StatementKind::ActivateWindow:
    case StatementKind::CloseWindow: {
      sim::EditorWindow *window = NamedWindow(st.name, error);
      if (!window) return false;
      if (st.kind == StatementKind::ActivateWindow) host_.ActivateWindow(window->handle());
      else host_.CloseWindow(window->handle());
      return true;
    }
    case StatementKind::Keyboard: {
      std::string text;
      std::vector<KeyCode> keys;
      if (!EvaluateText(st.expression, "KEYBOARD", &text, error) || !sim::ParseKeyText(text, &keys, error))
        return false;
      // The whole text is parsed before the first key is pressed, so a mistake at its end leaves
      // no half-typed input.
      host_.PressKeys(keys);
      return true;
    }
    case StatementKind::Cursor:
    case StatementKind::Select: {
      sim::EditorWindow *window = FrontWindow(error);
      if (!window) return false;
      // Takes the pair of line and column at index i: CURSOR uses numbers 0 and 1, SELECT uses 0
      // and 1 for one end and 2 and 3 for the other.
      auto pos = [window, &n](size_t i) {
        return window->PosOf({static_cast<sim::LineNumber>(n[i]), static_cast<uint32_t>(n[i + 1])});
      };
      if (st.kind == StatementKind::Cursor) window->MoveCursor(pos(0));
      else window->Select(pos(0), pos(2));
      return true;
    }
    case StatementKind::Answer: {
      std::string text;
      if (!EvaluateText(st.expression, "ANSWER", &text, error)) return false;
      // Only queued here. It is used when a library runs a DO statement, so ANSWER must come
      // before the statement that causes the prompt.
      answers_.push_back(PromptAnswer{std::move(text), static_cast<int32_t>(n[0])});
      return true;
    }
    case StatementKind::Choose:
      // No number queues an empty choice, which leaves the popup without choosing. It still takes
      // a place in the queue, so later choices keep their order.
      host_.QueueChoice(n.empty() ? std::nullopt : std::optional<size_t>(static_cast<size_t>(n[0])));
      return true;
    case StatementKind::CapsLock:
      host_.machine().SetCapsLock(st.on);
      return true;
    case StatementKind::Clock:
      host_.machine().SetLocalTime(st.clock);
      return true;
    case StatementKind::Screen:
      host_.machine().SetScreenSize(static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1]));
      return true;
    case StatementKind::MemoryLimit:
      host_.memory().SetLimit(static_cast<uint32_t>(n[0]));
      return true;
    case StatementKind::MemoryUnlimited:
      host_.memory().SetLimit(std::nullopt);
      return true;
    case StatementKind::Idle:
      host_.Idle(static_cast<uint32_t>(n[0]));
      return true;
    case StatementKind::Show:
      Show();
      return true;
    case StatementKind::Type:
      Type(st.name);
      return true;
    case StatementKind::Log:
      Log();
      return true;
    case StatementKind::LogClear:
      ForgetLog();
      return true;
  }
  return true;
}

// The heading reads like "--- a.prg cursor 3:5 selection 3:1-3:5 modified", with the last two
// parts left out when they do not apply. Having no window is a normal result, not an error.
void ScriptSession::Show() {
  const sim::EditorWindow *window = host_.FrontWindow();
  if (!window) {
    out_ << "(no window)\n";
    return;
  }
  out_ << "--- " << EscapeInline(window->fileName()) << " cursor " << FormatPlace(*window, window->cursor());
  if (window->HasSelection())
    out_ << " selection " << FormatPlace(*window, window->SelectionStart()) << '-'
         << FormatPlace(*window, window->SelectionEnd());
  if (window->modified()) out_ << " modified";
  out_ << '\n' << TranscriptBlock(window->Text()) << "---\n";
}

// A missing or unreadable file is shown in the transcript and the statement still succeeds, so a
// script can check that a file is absent.
void ScriptSession::Type(const std::string &name) {
  const sim::ReadResult read = sim::ReadUserFile(name);
  if (read.ok()) out_ << TranscriptBlock(read.bytes);
  else if (read.fault == sim::Fault::Missing) out_ << "(no file)\n";
  else out_ << "(" << EscapeInline(sim::OpenError(name, read.reason)) << ")\n";
}

void ScriptSession::Log() {
  sim::HostLog &log = host_.log();
  // A record holds just the handle, and its window may be closed by the time LOG runs; the name
  // then falls back to the number, as in "#7".
  auto windowName = [this](WindowHandle w) {
    const sim::EditorWindow *window = host_.Window(w);
    if (window) return EscapeInline(window->fileName());
    std::string unknown = "#";  // built in two steps: GCC 12 warns falsely on "#" + string
    return unknown += std::to_string(w);
  };
  // The first item's prompt helps to tell popups apart. A popup no longer found, or without items,
  // is shown by its number alone.
  auto popupName = [this](PopupId id) {
    const sim::Popup *popup = host_.popups().Find(id);
    std::string name = "POPUP " + std::to_string(id);
    if (popup && !popup->items.empty()) name += " \"" + EscapeInline(popup->items.front().prompt) + "\"";
    return name;
  };
  // The output is grouped by list and ordered in time only within each group, so it does not show
  // whether a save came before an activation.
  PrintNew(out_, log.activations, &logged_.activations,
           [&](WindowHandle w) { return "ACTIVATE " + windowName(w); });
  PrintNew(out_, log.extraArguments, &logged_.extraArguments, [](const sim::ExtraArgumentRecord &r) {
    return "EXTRA ARGUMENT " + r.operation + " " + std::to_string(r.value);
  });
  PrintNew(out_, log.popupPlacements, &logged_.popupPlacements, [&](const sim::PopupPlaceRecord &r) {
    return "PLACE " + popupName(r.popup) + " COLUMN " + std::to_string(r.column) + " ROW " + std::to_string(r.row);
  });
  PrintNew(out_, log.popupStates, &logged_.popupStates, [&](const sim::PopupStateRecord &r) {
    return "STATE " + popupName(r.popup) + " " + std::to_string(r.selector);
  });
  PrintNew(out_, log.windowPlacements, &logged_.windowPlacements, [&](const sim::WindowPlaceRecord &r) {
    return "PLACE " + windowName(r.window) + " COLUMN " + std::to_string(r.column) + " ROW " +
           std::to_string(r.row) + " MODE " + std::to_string(r.mode);
  });
  PrintNew(out_, log.windowShows, &logged_.windowShows, [&](const sim::WindowShowRecord &r) {
    return "WINDOW SHOW " + windowName(r.window) + " " + std::to_string(r.how);
  });
  PrintNew(out_, log.saves, &logged_.saves, [&](WindowHandle w) { return "SAVE " + windowName(w); });
}

// What was recorded so far is passed over, so the next LOG shows one step.
void ScriptSession::ForgetLog() {
  const sim::HostLog &log = host_.log();
  // Every list that Log prints needs its mark here: a member left out falls back to 0, and the
  // next LOG would print that list again from the start. Designated initializers must follow the
  // order of declaration in LogMarks.
  logged_ = LogMarks{.extraArguments = log.extraArguments.size(),
                     .popupPlacements = log.popupPlacements.size(),
                     .popupStates = log.popupStates.size(),
                     .windowPlacements = log.windowPlacements.size(),
                     .windowShows = log.windowShows.size(),
                     .saves = log.saves.size(),
                     .activations = log.activations.size()};
}

void ScriptSession::ReportFaults() {
  auto report = [this](const std::vector<std::string> &faults, size_t *seen) {
    // A fault list that has shrunk is read from its start again, as in PrintNew. Each list has its
    // own counter because the two grow separately.
    if (*seen > faults.size()) *seen = 0;
    for (size_t i = *seen; i < faults.size(); ++i) out_ << "FAULT " << faults[i] << '\n';
    *seen = faults.size();
  };
  report(host_.memory().faults(), &memoryFaultsSeen_);
  report(host_.log().faults, &hostFaultsSeen_);
}

int RunScript(std::string_view script, std::ostream &out, std::ostream &err, ScriptOptions options) {
  constexpr int kScriptErrorStatus = 2;
  sim::Host host;
  // Declared after host, so it is destroyed first and its destructor can still reach the Host.
  ScriptSession session(host, out, std::move(options));
  ScriptError error;
  auto fail = [&]() {
    // Flushed first, so that the transcript up to the failing line comes out before the message
    // when both streams go to the same place.
    out.flush();
    err << "vork: " << error.line << ": " << error.message << '\n';
    return kScriptErrorStatus;
  };
  try {
    while (!script.empty()) {
      size_t end = script.find('\n');
      std::string_view line = script.substr(0, end);
      // A final '\n' adds no empty line: "a\nb\n" feeds two lines. An empty line in the middle is
      // fed and counted, which keeps line numbers right.
      script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
      if (!session.Feed(line, &error)) return fail();
    }
    if (!session.Finish(&error)) return fail();
  } catch (const std::bad_alloc &) {
    // Memory ran out in the stand-in (a window's text, a file block, a key
    // list): the statement is told, as a script error, not as a crash.
    error.line = session.lineNumber();
    error.message = "out of memory";
    return fail();
  }
  // The transcript says which; the status tells a batch run that text was not saved.
  if (const size_t failed = host.log().failedSaves.size()) {
    err << "vork: " << failed << (failed == 1 ? " save" : " saves") << " failed\n";
    return kScriptErrorStatus;
  }
  return 0;
}

}  // namespace script
