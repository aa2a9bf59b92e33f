/*
 * Lays one source's settings over another's through member pointers, then turns the merged set
 * into driver options.
 */
#include "drive/indent_settings.h"

namespace drive {

IndentSettings IndentSettings::OverlaidBy(const IndentSettings &top) const {
  IndentSettings merged = *this;
  for (IndentSettingField<int> f : {&IndentSettings::fill, &IndentSettings::step}) {
    // Tests whether the optional is set, not its value, so a 0 or, below, a false from top still
    // replaces.
    if (top.*f) merged.*f = top.*f;
  }
  for (IndentSettingField<bool> f : {&IndentSettings::caseLines, &IndentSettings::procBodies,
                                     &IndentSettings::funcBodies, &IndentSettings::dropBlank,
                                     &IndentSettings::keepText}) {
    if (top.*f) merged.*f = top.*f;
  }
  return merged;
}

ReindentOptions IndentSettings::ToOptions(Deliverable deliverable) const {
  ReindentOptions options;
  options.deliverable = deliverable;
  // Passed on even when unset: ReindentDriver::Configure puts in the default.
  options.fill = fill;
  options.step = step;
  options.caseLines = caseLines.value_or(false);
  options.procBodies = procBodies.value_or(false);
  options.funcBodies = funcBodies.value_or(false);
  options.dropBlank = dropBlank.value_or(false);
  options.keepTextBodies = keepText.value_or(true);
  return options;
}

}  // namespace drive
