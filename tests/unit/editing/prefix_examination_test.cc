// What a remove pass finds at a line's start, on the bytes it read.
#include <gtest/gtest.h>

#include <string>

#include "editing/prefix_lines.h"
#include "library_state.h"

using namespace vorkdemo;

namespace {

// The first skip bytes of the line are kept, and the removeCount bytes after them go.
struct ExaminationCase {
  const char *name;
  PrefixKind kind;
  uint8_t step;
  std::string read;
  bool carries;
  uint8_t skip;
  uint8_t removeCount;
  bool blanksBeforeMarker;
};

class ExaminePrefixTest : public testing::TestWithParam<ExaminationCase> {};

// The function works on bytes already read, so no window is needed here.
TEST_P(ExaminePrefixTest, Finds) {
  const ExaminationCase &c = GetParam();
  const PrefixFinding finding = ExaminePrefix(c.read, c.kind, c.step);
  EXPECT_EQ(finding.carries, c.carries);
  // The two counts are checked only for a line that carries the prefix.
  if (c.carries) {
    EXPECT_EQ(finding.skip, c.skip);
    EXPECT_EQ(finding.removeCount, c.removeCount);
  }
  EXPECT_EQ(finding.blanksBeforeMarker, c.blanksBeforeMarker);
}

constexpr auto kUnit = PrefixKind::Unit;
constexpr auto kMarker = PrefixKind::Marker;

// A unit needs as many blanks as the step, and tabs, spaces and control characters each count as
// one. Three blanks of four are not enough before text, but a line that ends there gives up those
// it has. A marker may follow at most step blanks, and the count includes it: four blanks and "*"
// make 5, two make 3, while two tabs with a step of 1 find nothing. A line feed at the start is
// skipped and not removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExaminePrefixTest,
    testing::Values(
        ExaminationCase{"TabThenText", kUnit, 1, "\tx", true, 0, 1, false},
        ExaminationCase{"SpaceCountsAsBlank", kUnit, 1, " x", true, 0, 1, false},
        ExaminationCase{"ControlCharCountsAsBlank", kUnit, 1, "\x01x", true, 0, 1, false},
        ExaminationCase{"TextFirst", kUnit, 1, "xy", false, 0, 0, false},
        ExaminationCase{"FourBlanks", kUnit, 4, " \t  x", true, 0, 4, false},
        ExaminationCase{"ThreeBlanksOfFour", kUnit, 4, "   xy", false, 0, 0, false},
        // Line ends are never removed: a line ending within the unit gives up its blanks only.
        ExaminationCase{"EmptyLine", kUnit, 1, "\r\n", true, 0, 0, false},
        ExaminationCase{"ShortBlankLine", kUnit, 4, "  \r\n", true, 0, 2, false},
        ExaminationCase{"BareLineFeedLine", kUnit, 1, "\n", true, 1, 0, false},
        ExaminationCase{"NothingRead", kUnit, 1, "", true, 0, 0, false},
        ExaminationCase{"LeadingLineFeedSkipped", kUnit, 1, "\n\tx", true, 1, 1, false},
        ExaminationCase{"MarkerFirst", kMarker, 1, "*xy", true, 0, 1, false},
        ExaminationCase{"TabBeforeMarker", kMarker, 1, "\t*x", true, 0, 2, true},
        ExaminationCase{"TextBeforeMarker", kMarker, 1, "x*y", false, 0, 0, false},
        ExaminationCase{"TwoTabsOfOne", kMarker, 1, "\t\t*", false, 0, 0, false},
        ExaminationCase{"FullUnitBeforeMarker", kMarker, 4, "    *x", true, 0, 5, true},
        // Fewer blanks than the unit: they go with the marker.
        ExaminationCase{"FewerBlanksBeforeMarker", kMarker, 4, "  *xyz", true, 0, 3, true},
        ExaminationCase{"MarkerOnNextLine", kMarker, 1, "\r\n*", false, 0, 0, false},
        ExaminationCase{"EmptyLineUncommented", kMarker, 1, "\r\n", false, 0, 0, false},
        ExaminationCase{"LeadingLineFeedThenMarker", kMarker, 1, "\n*x", true, 1, 1, false},
        ExaminationCase{"StepZeroMarkerFirst", kMarker, 0, "*x", true, 0, 1, false},
        ExaminationCase{"StepZeroBlankFirst", kMarker, 0, " *", false, 0, 0, false}),
    [](const testing::TestParamInfo<ExaminationCase> &info) { return std::string(info.param.name); });

// Small settings pass through as they are, including 0. The caps are 8 for a unit and 7 for a
// marker, so 8 is the first setting where the two differ.
TEST(PassIndentStep, CapsWhatThePrefixBufferHolds) {
  // The settings are shared by the whole library, so they are brought to a known state before the
  // step is changed.
  ResetLibraryState();
  struct Case {
    uint8_t setting;
    uint8_t unit;
    uint8_t marker;
  };
  for (const Case &c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{7, 7, 7}, Case{8, 8, 7}, Case{255, 8, 7}}) {
    gLibrary.settings.indentStep = c.setting;
    EXPECT_EQ(PassIndentStep(kUnit), c.unit) << "IndentStep " << int(c.setting);
    EXPECT_EQ(PassIndentStep(kMarker), c.marker) << "IndentStep " << int(c.setting);
  }
  // The longest reads of a remove pass: a line feed, then the unit, or the blanks and the marker.
  static_assert(kMaxUnitIndentStep + 1 == kPrefixBufferSize);
  // The marker itself takes one byte, which is why its cap is one lower: a line feed, 7 blanks and
  // the marker need 9 bytes, the same as a line feed and 8 blanks. Raising a cap without enlarging
  // the buffer stops the build here.
  static_assert(kMaxMarkerIndentStep + 2 == kPrefixBufferSize);
}

}  // namespace
