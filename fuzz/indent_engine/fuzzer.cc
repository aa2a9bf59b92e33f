// The keyword scanner and the indentation engine on arbitrary chunks: the first
// bytes choose the indentation unit and options, the rest is program text fed
// as Ctrl+I feeds it. Asserts the re-indentation invariants, and that text
// whose structures all close is a fixed point.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "host/state_flags.h"
#include "indent/find_keyword.h"
#include "indent/keyword_hash.h"
#include "indent/line_tokenizer.h"
#include "support/hosted_library.h"
#include "support/reindent_invariants.h"
#include "unit/indent/engine_driver.h"

using namespace vorkdemo;

namespace {

constexpr uint8_t kMaxStep = 8;
constexpr uint16_t kEngineOptions =
    kIndentProcBodies.bit | kIndentCaseLines.bit | kDropBlankLines.bit | kIndentFuncBodies.bit;

// Every token of every line, through the scanner.
void ScanLines(std::string_view text) {
  LineText line;
  TokenList tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string_view::npos ? text.size() : end + 1;
    if (TokenizeLine(text.data() + pos, static_cast<uint32_t>(end - pos), line, tokens)) {
      vork_fuzz::Require(line.count <= kLineTextCapacity && line.endLength <= line.count, "line text in bounds");
      Token t = FirstToken(tokens);
      const std::string first(t.text);
      for (uint8_t i = 0; i < tokens.count; ++i, t = NextToken(tokens, t)) {
        vork_fuzz::Require(t.next <= kTokenListSize, "tokens within the list");
        if (!t.text.empty()) FindKeyword(t.text, KeywordHash(t.text));
      }
      // The engine cuts a first token only where it may be a keyword: never
      // may it pass over one.
      TokenizeLine(text.data() + pos, static_cast<uint32_t>(end - pos), line, tokens, TokenCut::FirstIfKeyword);
      if (!first.empty() && FindKeyword(first, KeywordHash(first)) != kNoKeyword) {
        vork_fuzz::Require(tokens.count == 1 && FirstToken(tokens).text == first, "a keyword's first token is cut");
        vork_fuzz::Require(tokens.firstHash == KeywordHash(first), "the first token's hash");
      }
    }
    pos = end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  IndentSettings settings;
  settings.step = input.ConsumeIntegralInRange<uint8_t>(0, kMaxStep);
  settings.fill = input.ConsumeBool() ? ' ' : '\t';
  settings.options = input.ConsumeIntegral<uint16_t>() & kEngineOptions;
  const std::string text = input.ConsumeRemainingBytesAsString();

  ScanLines(text);
  const bool drop = (settings.options & kDropBlankLines.bit) != 0;
  const std::string once = indent_test::RunEngineOverText(text, settings).text;
  const std::string fault = vork_fuzz::ReindentationFault(text, once, drop);
  vork_fuzz::Require(fault.empty(), fault);

  // A closed structure after the text comes out at the outer level only when
  // everything before it has closed; then the output re-indents to itself.
  if (settings.step == 0 || (!text.empty() && text.back() != '\n')) return 0;
  const std::string probe = "IF p\r\nq\r\nENDIF\r\n";
  const std::string probed = "IF p\r\n" + std::string(settings.step, settings.fill) + "q\r\nENDIF\r\n";
  const std::string closed = indent_test::RunEngineOverText(text + probe, settings).text;
  if (!closed.ends_with(probed)) return 0;
  const std::string twice = indent_test::RunEngineOverText(closed, settings).text;
  vork_fuzz::Require(twice == closed, "re-indenting closed text again changes it");
  return 0;
}
