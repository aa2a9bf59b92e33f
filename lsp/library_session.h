// LibrarySession: the library as the server hosts it: a deliverable loaded
// into the stand-in and switched on by the re-indentation driver. The
// documents are windows of its Host. Each re-indentation runs with the options
// of its document (they differ by .editorconfig); another deliverable means a
// new library (the session opens its documents again in it).
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "sim/host.h"
#include "drive/reindent_driver.h"
#include "sim/structure_outline.h"

namespace lsp {

class LibrarySession {
 public:
  // Loads and switches on the deliverable, in place of the one running (whose
  // windows must be closed first); false with the reason.
  bool Start(drive::Deliverable deliverable, std::string &error);
  bool started() const { return driver_ != nullptr; }
  // An RpcError when no library runs (it failed to start).
  sim::Host &host();
  // The header templates' lines from the settings.
  void SetHeaderLines(const Settings &settings);
  // The whole text re-indented by Ctrl+I, line ends kept.
  std::string Reindent(const std::string &windowName, std::string_view text, const drive::ReindentOptions &options);
  // Only the lines of the ranges re-indented, as vork indent --lines does;
  // an RpcError when the driver refuses.
  std::string ReindentLines(const std::string &windowName, std::string_view text,
                            std::span<const drive::LineRange> ranges, const drive::ReindentOptions &options);
  // The text's structure outline (drive/structure_scan.h).
  sim::StructureOutline Outline(std::string_view text);
  // Gives the library the options unless it has them already (the line
  // shifts take their unit from them too).
  void Configure(const drive::ReindentOptions &options);
  // Faults the host saw since the last call (misuse by the library); the
  // host's log starts afresh.
  std::vector<std::string> TakeFaults();

 private:
  drive::ReindentDriver &Driver();

  std::unique_ptr<drive::ReindentDriver> driver_;
  std::optional<drive::ReindentOptions> configured_;
};

}  // namespace lsp
