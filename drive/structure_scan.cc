/*
 * Re-indents the text by one fixed unit a level, so a line's leading blanks give its depth, then
 * outlines the original text from those levels and the library's line classes.
 */
#include "drive/structure_scan.h"

#include "sim/host.h"

namespace drive {

ReindentOptions OutlineLevelOptions(Deliverable deliverable) {
  ReindentOptions options;
  options.deliverable = deliverable;
  options.fill = sim::kOutlineLevelFill;
  options.step = sim::kOutlineLevelStep;
  return options;
}

sim::StructureOutline ScanStructures(ReindentDriver &driver, const std::string &windowName, std::string_view text) {
  std::string error;
  // Configure keeps the deliverable already started, so Dos here switches nothing; a refused
  // setting gives an empty outline.
  if (!driver.Configure(OutlineLevelOptions(Deliverable::Dos), error)) return {};
  const std::string levels = driver.ReindentText(windowName, text);
  return sim::OutlineStructures(text, levels, driver.host().LineClassifier());
}

}  // namespace drive
