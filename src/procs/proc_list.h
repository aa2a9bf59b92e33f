// ProcedureList (Shift+F11): scans the current window's text for its PROCEDURE
// and FUNCTION definitions, lists them in a popup beside the window and goes to
// the one chosen; a list still valid is shown again without a scan. With
// KeepEnvRecord set by its caller (the peek window) it runs in peek mode: it
// scans the caller's range and shows nothing.
#pragma once

#include <cstdint>

#include "host/command_result.h"
#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr char kNoProcedures[] = "No Procedures or Functions!";

// TransferResult codes of the scan.
enum ProcListCode : uint16_t { kProcListDone = 0, kProcListNoMemory = 1, kProcListTooShort = 2 };

// One chunk of whole lines in chunk[0, length), CR LF line ends. lineCounter
// counts the lines scanned so far and runs on across chunks. The keywords'
// bytes are upper-cased in place.
void ScanChunk(char *chunk, uint32_t length, uint16_t &lineCounter);

// The definition whose keyword and blank end at pos goes into the list, its line
// the one before lineCounter.
void AddProcedure(const char *chunk, uint32_t length, uint32_t pos, bool isFunction, uint16_t lineCounter);

// From pos, past control bytes up to 10, spaces and, with equalsToo, "=";
// where the next other byte stands, or length.
uint32_t SkipLeadingBlanks(const char *text, uint32_t length, uint32_t pos, bool equalsToo);

// The number of the line holding the text's end, as the list keeps it.
uint16_t LastLineOf(TextPos textLength);

// Places the list popup by the window, runs it and goes to the definition
// chosen; nothing in peek mode.
void ShowProcList();

CommandResult ProcedureList();

}  // namespace vorkdemo
