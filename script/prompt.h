// The statements a library runs with HostExecute, as the stand-in runs them.
//
// `DO name [WITH arg, ...]` calls the stand-in's prompt procedure with the
// kind (the first argument, an integer) and the prompt (the second, a text);
// the answer goes back to the library as VORKCALL(44, answer, key), re-entrantly,
// while the library still waits in HostExecute. No answer counts as Esc (27).
// Any other statement is not run (the stand-in has no FoxPro language beyond
// the prompt procedure), and neither is a DO it cannot read.
//
// The transcript shows each statement ("EXECUTE DO ASK WITH 2,'Table name'"),
// then what was answered ("ANSWER "customers" KEY 13"), or why it was not run
// ("NOT RUN (...)").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "sim/host.h"

namespace script {

inline constexpr int32_t kPromptEnterKey = 13;
inline constexpr int32_t kPromptEscapeKey = 27;
inline constexpr int32_t kAnswerCommand = 44;  // the VORKCALL command that takes an answer

struct PromptRequest {
  std::string statement;  // as the library gave it
  std::string procedure;  // the name after DO
  int32_t kind = 0;
  std::string prompt;
};

struct PromptAnswer {
  std::string text;
  int32_t key = kPromptEnterKey;
};

// Gives the answer, or none when there is none to give (taken as Esc).
using PromptProcedure = std::function<std::optional<PromptAnswer>(const PromptRequest &)>;

// HostExecute's results.
enum : int16_t { kStatementRun = 0, kStatementNotRun = 1 };

// The Host's statement executor over a prompt procedure; transcript may be null.
sim::Host::StatementExecutor MakeStatementExecutor(sim::Host &host, PromptProcedure prompt, std::ostream *transcript);

}  // namespace script
