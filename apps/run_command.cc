// vork run SCRIPT|-: runs a script against the host stand-in and prints its
// transcript (see script/session.h).

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "checked_output.h"
#include "command_line.h"
#include "os/handle.h"
#include "fault_handler.h"
#include "script_reader.h"
#include "script/session.h"
#include "standard_streams.h"
#include "subcommands.h"

namespace {

constexpr int kUsageStatus = 2;

const CommandHelp kRunHelp = {
    "run", "SCRIPT|-",
    "Runs a script against the host stand-in and prints its transcript; '-' reads the\n"
    "script from standard input.\n",
    "Exit status: 0 the script ran through, 2 a script error (named on standard error as\n"
    "vork: LINE: message), a script that could not be read or a transcript that could\n"
    "not be written.\n"};

// RunCommand gives its address to both the fault handler and the script options, so it must
// outlive the run and be readable while the script moves it on.
std::atomic<size_t> gLine{0};

// The transcript's stream over CheckedOutput, so no failed write goes unnoticed.
class CheckedStreamBuffer : public std::streambuf {
 public:
  explicit CheckedStreamBuffer(CheckedOutput &out) : out_(out) {}

 protected:
  // No put area is set, so single characters arrive here one by one. The result is never eof, even
  // after a failed write: out_ keeps the failure until sync or Finish asks for it.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      out_.Write(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }
  // Claims all n bytes whatever became of them, so a failed write does not by itself put the
  // stream in a bad state.
  std::streamsize xsputn(const char *bytes, std::streamsize n) override {
    out_.Write(std::string_view(bytes, static_cast<size_t>(n)));
    return n;
  }
  // Here a failure does reach the stream: -1 makes a flush set badbit, and later insertions then
  // write nothing.
  int sync() override {
    out_.Flush();
    return out_.failed() ? -1 : 0;
  }

 private:
  CheckedOutput &out_;
};

}  // namespace

int RunCommand(int argc, char **argv) {
  std::vector<std::string> operands;
  const CommandLineRead read = ReadCommandLine(kRunHelp, {}, argc, argv, operands);
  if (read == CommandLineRead::Help || read == CommandLineRead::Version)
    return AnswerOnStandardOutput(kRunHelp, {}, read);
  if (read == CommandLineRead::Wrong || operands.size() != 1) {
    std::fputs(UsageLine(kRunHelp).c_str(), stderr);
    return kUsageStatus;
  }
  const std::string path = operands[0];
  std::string reason;
  const std::optional<std::string> script = vork_app::ReadScriptFile(path, &reason);
  if (!script) {
    std::fprintf(stderr, "vork: cannot read '%s': %s\n", path.c_str(), reason.c_str());
    return kUsageStatus;
  }
  // Asked before the script runs, so a transcript with nowhere to go stops the command before any
  // of the script's effects.
  if (vork_app::WasClosed(os::StandardOutput())) {
    std::fprintf(stderr, "vork: cannot write the transcript: standard output is closed\n");
    return kUsageStatus;
  }
  InstallFaultHandler("vork", &gLine);
  script::ScriptOptions options;
  options.lineWatch = &gLine;
  CheckedOutput out(os::StandardOutput());
  CheckedStreamBuffer buffer(out);
  std::ostream transcript(&buffer);
  const int status = script::RunScript(*script, transcript, std::cerr, options);
  // The buffer holds no bytes of its own, so transcript needs no flush first. A write failure
  // outranks the script's status: a run that returned 0 still exits with 2.
  if (!out.Finish(reason)) {
    std::fprintf(stderr, "vork: cannot write the transcript: %s\n", reason.c_str());
    return kUsageStatus;
  }
  return status;
}
