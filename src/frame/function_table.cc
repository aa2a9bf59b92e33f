/*
 * Describes the library's callable functions in one constant table, each row giving a name, a
 * routine, a parameter count and the parameter types. Two exported entries stand beside the table:
 * one sets an option in the shared library state, the other passes a line straight to the
 * classifier.
 */
#include "frame/function_table.h"

#include "frame/lifecycle.h"
#include "indent/line_class.h"
#include "kit/tool_options.h"
#include "library_state.h"
#include "settings/vorkcall.h"

namespace vorkdemo {

namespace {
constexpr int16_t kNoParameters = 0;
constexpr int16_t kVorkcallParameters = 3;

// Eleven box-drawing horizontals: a line under the title in the host's menu.
constexpr char kSeparator[] = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
// Eleven bytes and the closing zero make 12.
static_assert(sizeof(kSeparator) == 12);

void LibraryTitle(ParameterBlock *) {}

// A row too many fails to compile, but a row too few would leave an empty one that the table's
// count still includes. The separator row gives kReleaseEntryCount where the others give a number
// of parameters.
constexpr FunctionEntry kEntries[kFunctionTableEntries] = {
    {"The VORK tm", LibraryTitle, kNoParameters, ""},
    {kSeparator, ReleaseLibrary, kReleaseEntryCount, ""},
    {"VORKON", VORKON, kNoParameters, ""},
    {"VORKOFF", VORKOFF, kNoParameters, ""},
    {"VORKCALL", VORKCALL, kVorkcallParameters, "I,.?,.?"},
    {"VORKVER", VORKVER, kNoParameters, ""},
};
}  // namespace

const FunctionTable kLibraryFunctionTable = {nullptr, kFunctionTableEntries, kEntries};

// Exported from every module that links the library, whatever its binding.
__attribute__((visibility("default"))) int32_t VorkToolOption(uint16_t option, int32_t value) {
  // The result tells the caller whether the option is known: 1 when it was set, 0 when nothing
  // changed.
  switch (option) {
    case kToolOptionKeepTextBodies:
      gLibrary.indent.keepTextBodies = value != 0;
      return 1;
    default:
      return 0;
  }
}

__attribute__((visibility("default"))) int32_t VorkLineClass(const char *line, uint32_t length,
                                                             ToolLineContext *context, ToolLineClass *out) {
  // Both context and out are dereferenced here, so neither may be null.
  ClassifyLine(line, length, *context, *out);
  return 1;
}

}  // namespace vorkdemo
