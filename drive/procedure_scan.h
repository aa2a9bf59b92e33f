// ProcedureScan: the PROCEDURE and FUNCTION definitions of a program text as
// the library's own procedure list (Shift+F11) holds them. The text is opened
// in a window of the host, the list is run once to read its items, and each
// item is chosen in turn for the line the library jumps to. Which lines are
// definitions is the library's answer alone; the scan only reads each listed
// line again for the name as written, which the list cuts to 20 characters.
//
// Lines are counted by LF, by the library as by editors and grep: a lone CR is
// a character of its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/host.h"
#include "sim/text_units.h"

namespace drive {

enum class DefinitionKind { Procedure, Function };

struct ProcedureDefinition {
  std::string name;  // as written: up to the first blank, '(' or line end
  std::string item;  // the list's item: at most 20 characters, "()" after a function
  DefinitionKind kind = DefinitionKind::Procedure;
  sim::LineNumber line = 0;  // from 0, counted by LF
  uint32_t column = 0;  // where the name starts in its line: bytes from 0
};

// The definitions of the text, in text order. The host has the library loaded
// and switched on; its popup chooser and log are as before afterwards, and no
// window is left open. LF-only line ends are handed to the library as CR LF.
// Items the library's procedure list holds.
inline constexpr size_t kProcedureListCapacity = 512;

// Every definition of the text, however many and however far down: the list
// holds kProcedureListCapacity items and counts lines in 16 bits, so the text
// goes to it in pieces of whole lines, each from the line after the last
// definition of a full list, or from the end of the piece before; a piece
// whose last line has no line end, or that ends within its second line, gets
// blank lines after it (the list would leave those lines out). Lines are the
// whole text's.
std::vector<ProcedureDefinition> ScanAllProcedures(sim::Host &host, const std::string &fileName,
                                                   std::string_view text);

std::vector<ProcedureDefinition> ScanProcedures(sim::Host &host, const std::string &fileName,
                                                std::string_view text);

}  // namespace drive
