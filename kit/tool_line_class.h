/* Line classes: what the library's indentation engine makes of one program
   line, for the stand-in's structure tools (diagnostics, folding, matching
   keywords). Each deliverable exports this entry beside its function table,
   named by kToolLineClassSymbol; FoxPro never calls it. The stand-in hands
   the lines of a text in order with one ToolLineContext, zeroed before the
   first line, which only the library reads and writes: it carries what the
   engine carries from line to line (a TEXT body, a continued statement). */
#ifndef VORK_KIT_TOOL_LINE_CLASS_H
#define VORK_KIT_TOOL_LINE_CLASS_H

#include <stdint.h>

#define kToolLineClassSymbol "VorkLineClass"

enum {
  kLineRolePlain = 0,      /* a statement that opens and closes nothing */
  kLineRoleOpens = 1,      /* IF, DO WHILE, WHILE, DO CASE, FOR, SCAN */
  kLineRoleMiddle = 2,     /* ELSE, CASE, OTHERWISE: one level out, within */
  kLineRoleCloses = 3,     /* ENDIF, END, ENDDO, ENDCASE, ENDFOR, NEXT, ENDSCAN */
  kLineRoleDefines = 4,    /* PROCEDURE, FUNCTION */
  kLineRoleTextOpens = 5,  /* TEXT */
  kLineRoleTextCloses = 6, /* ENDTEXT */
  kLineRoleBody = 7,       /* inside TEXT or continuing a statement: no statement */
  kLineRoleTooLong = 8,    /* longer than the engine takes: left as it stands */
  kLineRoleBlank = 9       /* nothing but blanks: written with no indentation */
};

/* Keyword texts are NUL-terminated upper case; the longest has nine letters. */
#define kToolKeywordTextSize 12

typedef struct ToolLineContext {
  uint8_t words[4];
} ToolLineContext;

typedef struct ToolLineClass {
  uint8_t role;
  /* The keyword the line's rule is chosen by (DO WHILE: WHILE), empty when
     none, and where it stands in the line (byte offset, length). */
  char keyword[kToolKeywordTextSize];
  uint16_t keywordColumn;
  uint16_t keywordLength;
  /* For kLineRoleOpens and kLineRoleTextOpens: the keyword that closes it. */
  char closer[kToolKeywordTextSize];
  /* A word of four or more letters where a keyword would decide the line,
     cut from a structure keyword (ENDI, PROC, OTHE): the engine takes it as
     an ordinary word. Empty when there is none. */
  char shortFormOf[kToolKeywordTextSize];
  uint16_t shortFormColumn;
  uint16_t shortFormLength;
} ToolLineClass;

/* Classifies the line (its bytes through its LF, or to the text's end) and
   moves the context past it; gives 1. */
typedef int32_t (*ToolLineClassEntry)(const char *line, uint32_t length, ToolLineContext *context,
                                      ToolLineClass *out);

#endif
