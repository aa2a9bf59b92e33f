#include "library_session.h"

namespace lsp {

bool LibrarySession::Start(const Settings &settings, std::string &error) {
  driver_ = std::make_unique<sim::ReindentDriver>();
  sim::ReindentOptions options;
  options.deliverable = settings.build == Build::Win ? sim::Deliverable::Win : sim::Deliverable::Dos;
  options.fill = settings.indentChar;
  options.step = settings.indentStep;
  options.caseLines = settings.caseLines;
  options.procBodies = settings.procBodies;
  options.funcBodies = settings.funcBodies;
  options.dropBlank = settings.dropBlank;
  return driver_->Start(options, error);
}

std::string LibrarySession::Reindent(const std::string &windowName, std::string_view text) {
  return driver_->ReindentText(windowName, text);
}

std::vector<std::string> LibrarySession::TakeFaults() {
  std::vector<std::string> faults = std::move(host().log().faults);
  // The log would grow with every command of a long session.
  host().log() = {};
  return faults;
}

bool NeedsNewSession(const Settings &before, const Settings &after) {
  return before.build != after.build || before.indentStep != after.indentStep ||
         before.indentChar != after.indentChar || before.caseLines != after.caseLines ||
         before.procBodies != after.procBodies || before.funcBodies != after.funcBodies ||
         before.dropBlank != after.dropBlank || before.keepText != after.keepText;
}

}  // namespace lsp
