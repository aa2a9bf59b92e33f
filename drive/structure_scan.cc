#include "drive/structure_scan.h"

#include "sim/host.h"

namespace sim {

ReindentOptions OutlineLevelOptions(Deliverable deliverable) {
  ReindentOptions options;
  options.deliverable = deliverable;
  options.fill = kOutlineLevelFill;
  options.step = kOutlineLevelStep;
  return options;
}

StructureOutline ScanStructures(ReindentDriver &driver, const std::string &windowName, std::string_view text) {
  std::string error;
  if (!driver.Configure(OutlineLevelOptions(Deliverable::Dos), error)) return {};
  const std::string levels = driver.ReindentText(windowName, text);
  return OutlineStructures(text, levels, driver.host().LineClassifier());
}

}  // namespace sim
