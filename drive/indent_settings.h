// IndentSettings: the indentation options as one source gives them (the
// command line, an .editorconfig), each unset unless that source names it.
// Sources are laid over each other; what is still unset at the end takes the
// batch tools' default.
#pragma once

#include <optional>

#include "drive/reindent_driver.h"

namespace drive {

struct IndentSettings {
  std::optional<int> fill;
  std::optional<int> step;
  std::optional<bool> caseLines;
  std::optional<bool> procBodies;
  std::optional<bool> funcBodies;
  std::optional<bool> dropBlank;
  std::optional<bool> keepText;

  // These settings with what top sets replacing them.
  IndentSettings OverlaidBy(const IndentSettings &top) const;
  // TEXT bodies are kept unless a source says otherwise.
  ReindentOptions ToOptions(Deliverable deliverable) const;
};

// The settings a name sets, in one table for the command line and the
// configuration keys.
template <typename T>
using IndentSettingField = std::optional<T> IndentSettings::*;

}  // namespace drive
