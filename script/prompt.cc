/*
 * Runs a statement string by reading it as a DO, asking the prompt procedure for an answer and
 * handing that answer to the library through a second Host call. ReadDo fills a PromptRequest or
 * gives an error text; the executor turns either outcome into transcript lines and a result code.
 * A statement that cannot be read stops before the prompt procedure is asked, so no answer is used
 * up on it.
 */
#include "script/prompt.h"

#include "script/escape.h"
#include "script/expression.h"
#include "script/library_call.h"
#include "script/scanner.h"

namespace script {
namespace {

enum { kKindArgument = 0, kPromptArgument = 1 };

// Reads `DO name [WITH expr, ...]` and evaluates its arguments.
bool ReadDo(sim::Host &host, const std::string &statement, PromptRequest *request, std::string *error) {
  // The scanner reads a view into statement, so statement must stay unchanged while it is in use.
  ScriptScanner scanner(StripComment(statement));
  std::optional<std::string> name;
  if (!scanner.Keyword("DO") || !(name = scanner.Identifier())) {
    *error = "not a DO statement";
    return false;
  }
  request->procedure = *name;
  std::vector<sim::FoxValue> arguments;
  if (scanner.Keyword("WITH")) {
    FunctionCaller call = LibraryCaller(host);
    do {
      ScriptExpression expression;
      sim::FoxValue value;
      if (!ParseExpression(scanner, &expression, error) || !EvaluateExpression(expression, call, &value, error))
        return false;
      arguments.push_back(std::move(value));
    } while (scanner.Punct(','));
  }
  // After `DO ASK WITH 2 3` the loop ends at the missing comma and the 3 is refused here.
  if (!scanner.AtEnd()) {
    *error = "unexpected '" + std::string(scanner.Rest()) + "'";
    return false;
  }
  // An argument of another type leaves the default: `DO ASK WITH 'x'` gives kind 0 and an empty
  // prompt. Arguments past the second are evaluated but not used.
  if (arguments.size() > kKindArgument && arguments[kKindArgument].type == sim::FoxValue::Type::Integer)
    request->kind = arguments[kKindArgument].integer;
  if (arguments.size() > kPromptArgument && arguments[kPromptArgument].type == sim::FoxValue::Type::Character)
    request->prompt = arguments[kPromptArgument].text;
  return true;
}

}  // namespace

// The returned function refers to host and transcript, which must both outlive it.
sim::Host::StatementExecutor MakeStatementExecutor(sim::Host &host, PromptProcedure prompt, std::ostream *transcript) {
  return [&host, prompt = std::move(prompt), transcript](const std::string &statement) -> int16_t {
    auto say = [transcript](const std::string &line) {
      if (transcript) *transcript << line << '\n';
    };
    say("EXECUTE " + EscapeInline(statement));
    PromptRequest request;
    request.statement = statement;
    std::string error;
    if (!ReadDo(host, statement, &request, &error)) {
      say("NOT RUN (" + error + ")");
      return kStatementNotRun;
    }
    // Calling an empty std::function throws, hence the test first.
    std::optional<PromptAnswer> answer = prompt ? prompt(request) : std::nullopt;
    if (answer) {
      say("ANSWER \"" + EscapeInline(answer->text) + "\" KEY " + std::to_string(answer->key));
    } else {
      // From here on answer holds a value, so the call below can read it unconditionally.
      answer = PromptAnswer{"", kPromptEscapeKey};
      say("ANSWER \"\" KEY " + std::to_string(kPromptEscapeKey) + " (no answer queued)");
    }
    sim::CallResult call = host.Call("VORKCALL", {sim::FoxValue::Int(kAnswerCommand), sim::FoxValue::Text(answer->text),
                                             sim::FoxValue::Int(answer->key)});
    if (!call.called) say("NOT RUN (" + call.error + ")");
    return call.called ? kStatementRun : kStatementNotRun;
  };
}

}  // namespace script
