/* Tool options: settings of the library that the stand-in's batch tools give
   it beside FoxPro's function table, so that VORKCALL stays exactly as FoxPro
   programs know it. Each deliverable exports one further entry, named by
   kToolOptionSymbol; FoxPro never calls it, and a library never told
   otherwise behaves as it does in FoxPro. */
#ifndef VORK_KIT_TOOL_OPTIONS_H
#define VORK_KIT_TOOL_OPTIONS_H

#include <stdint.h>

#define kToolOptionSymbol "VorkToolOption"

enum {
  /* 1: Ctrl+I leaves the lines between TEXT and ENDTEXT exactly as they are
     (the TEXT and ENDTEXT lines are still indented); 0 (at load): it
     re-indents them at the TEXT line's column. */
  kToolOptionKeepTextBodies = 1
};

/* Sets the option; gives 1 when the library knows it, 0 otherwise. */
typedef int32_t (*ToolOptionEntry)(uint16_t option, int32_t value);

#endif
