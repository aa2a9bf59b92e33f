/*
 * Keeps one running library behind a re-indentation driver and puts texts through it under the
 * options each call brings. Start makes the driver, and until one runs Driver() answers the calls
 * that need it with an RpcError. Reindent, ReindentLines and Outline go through Configure first,
 * which compares the options with configured_, the last ones the driver took, and leaves the
 * driver alone when they are equal.
 */
#include "library_session.h"

#include "drive/structure_scan.h"
#include "rpc_error.h"

namespace lsp {

namespace {
// VORKCALL commands of the header lines.
enum : int32_t { kCallHeaderVersion = 18, kCallHeaderAuthor = 19, kCallHeaderCopyright = 20 };

// The scratch window the outline's levels are written in.
constexpr const char *kOutlineWindowName = "OUTLINE.PRG";

// The deliverable is not compared: it is chosen in Start, and another one takes a new Start.
bool SameOptions(const drive::ReindentOptions &a, const drive::ReindentOptions &b) {
  return a.fill == b.fill && a.step == b.step && a.caseLines == b.caseLines && a.procBodies == b.procBodies &&
         a.funcBodies == b.funcBodies && a.dropBlank == b.dropBlank && a.keepTextBodies == b.keepTextBodies;
}
}  // namespace

bool LibrarySession::Start(drive::Deliverable deliverable, std::string &error) {
  // One Host at a time: the old one goes before the new one is made.
  driver_.reset();
  driver_ = std::make_unique<drive::ReindentDriver>();
  drive::ReindentOptions options;
  options.deliverable = deliverable;
  // Forgotten with the old driver, so the first Configure after a start reaches the new driver
  // whatever its options are.
  configured_.reset();
  if (!driver_->Start(options, error)) {
    // started() and Driver() go by driver_ alone, so a driver that failed to start must not stay
    // in it.
    driver_.reset();
    return false;
  }
  // Header templates take the date and time of now.
  host().machine().UseSystemClock();
  return true;
}

drive::ReindentDriver &LibrarySession::Driver() {
  if (!driver_) throw RpcError(kInternalError, "the library is not running");
  return *driver_;
}

sim::Host &LibrarySession::host() { return Driver().host(); }

void LibrarySession::SetHeaderLines(const Settings &settings) {
  const std::pair<int32_t, const std::string *> lines[] = {{kCallHeaderVersion, &settings.headerVersion},
                                                           {kCallHeaderAuthor, &settings.headerAuthor},
                                                           {kCallHeaderCopyright, &settings.headerCopyright}};
  for (const auto &[command, text] : lines) host().Call("VORKCALL", {sim::FoxValue::Int(command), sim::FoxValue::Text(*text)});
}

void LibrarySession::Configure(const drive::ReindentOptions &options) {
  if (configured_ && SameOptions(*configured_, options)) return;
  std::string error;
  if (!Driver().Configure(options, error)) throw RpcError(kInternalError, error);
  // Recorded only once the driver has taken them, so options it refused are tried again by the
  // next call instead of being skipped as equal.
  configured_ = options;
}

std::string LibrarySession::Reindent(const std::string &windowName, std::string_view text,
                                     const drive::ReindentOptions &options) {
  Configure(options);
  return Driver().ReindentText(windowName, text);
}

std::string LibrarySession::ReindentLines(const std::string &windowName, std::string_view text,
                                          std::span<const drive::LineRange> ranges,
                                          const drive::ReindentOptions &options) {
  Configure(options);
  std::string error;
  std::optional<std::string> result = Driver().ReindentLines(windowName, text, ranges, error);
  if (!result) throw RpcError(kInternalError, error);
  return *result;
}

sim::StructureOutline LibrarySession::Outline(std::string_view text) {
  // The outline's options take the place of the document's in configured_, so a Reindent that
  // follows sets its own again where they differ.
  Configure(drive::OutlineLevelOptions(configured_ ? configured_->deliverable : drive::Deliverable::Dos));
  const std::string levels = driver_->ReindentText(kOutlineWindowName, text);
  return sim::OutlineStructures(text, levels, host().LineClassifier());
}

std::vector<std::string> LibrarySession::TakeFaults() {
  // Without a library there are no faults to tell, so this returns an empty list where host()
  // would throw.
  if (!driver_) return {};
  std::vector<std::string> faults = std::move(host().log().faults);
  // The log would grow with every command of a long session.
  host().log() = {};
  return faults;
}

}  // namespace lsp
