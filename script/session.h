// ScriptSession: runs the script language against a Host, one line at a time,
// and writes the transcript. `vork run` feeds it a whole script; the terminal
// editor feeds it its start-up script and the lines of its command window.
//
// The session plugs into the Host a statement executor (DO ... takes the next
// ANSWER, see prompt.h) and a popup chooser (the next CHOOSE, see
// popup.h); a front end may plug in its own afterwards. After every
// statement the misuse the Host noticed since the last one is written as
// "FAULT message" lines, so a library fault is never silent.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "sim/host.h"
#include "script/prompt.h"
#include "script/statement.h"

namespace script {

struct ScriptError {
  size_t line = 0;  // from 1
  std::string message;
};

struct ScriptOptions {
  // Where SET LIBRARY TO finds the deliverables; empty: LibraryDirectory().
  std::string libraryDirectory;
  // Answers prompt statements; none: the queued ANSWERs.
  PromptProcedure prompt;
  // When set, kept at the number of the line being run, for a fault handler
  // that names the line (reading an atomic is safe in a signal handler).
  std::atomic<size_t> *lineWatch = nullptr;
};

class ScriptSession {
 public:
  ScriptSession(sim::Host &host, std::ostream &transcript, ScriptOptions options = {});
  // Unplugs the executor and the chooser from the Host (they refer to this
  // session), so a front end that plugged its own must plug them again.
  ~ScriptSession();
  ScriptSession(const ScriptSession &) = delete;
  ScriptSession &operator=(const ScriptSession &) = delete;

  // Runs the next line (the line number counts every line fed). A FILE block
  // gathers the lines up to its ENDFILE. False with the error when the line
  // cannot be run; the session can go on with the next line.
  bool Feed(std::string_view line, ScriptError *error);
  // The end of the script: false when a FILE block is still open.
  bool Finish(ScriptError *error);

  size_t lineNumber() const { return line_; }
  // Inside a FILE block: the lines fed are the file's, not statements.
  bool insideFileBlock() const { return file_.has_value(); }
  sim::Host &host() { return host_; }

 private:
  bool FeedLine(std::string_view line, ScriptError *error);
  bool Run(const ScriptStatement &statement, std::string *error);
  bool Evaluate(const ScriptExpression &expression, sim::FoxValue *value, std::string *error);
  bool EvaluateText(const ScriptExpression &expression, const char *what, std::string *text, std::string *error);
  bool SetLibrary(const std::string &which, std::string *error);
  bool WriteFile(const std::string &name, std::string_view bytes, std::string *error);
  sim::EditorWindow *NamedWindow(const std::string &name, std::string *error);
  sim::EditorWindow *FrontWindow(std::string *error);
  void Show();
  void Type(const std::string &name);
  void Log();
  void ForgetLog();
  void ReportFaults();

  struct OpenFile {
    std::string name;
    size_t line = 0;
    std::string bytes;
  };

  sim::Host &host_;
  std::ostream &out_;
  ScriptOptions options_;
  size_t line_ = 0;
  std::optional<OpenFile> file_;
  std::deque<PromptAnswer> answers_;
  size_t memoryFaultsSeen_ = 0;
  size_t hostFaultsSeen_ = 0;
  // How many records of each log list the last LOG had written.
  struct LogMarks {
    size_t extraArguments = 0, popupPlacements = 0, popupStates = 0, windowPlacements = 0, windowShows = 0,
           saves = 0, activations = 0;
  };
  LogMarks logged_;
};

// Runs a whole script on a Host of its own. Gives the exit status: 0, or 2
// after a script error, which goes to err as "vork: LINE: message".
int RunScript(std::string_view script, std::ostream &out, std::ostream &err, ScriptOptions options = {});

}  // namespace script
