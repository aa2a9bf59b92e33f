// The editor access layer: every command reaches the current window's text,
// cursor, lines and selection through these routines.
#pragma once

#include <cstdint>

#include "host/host_arguments.h"
#include "kit/kit_types.h"

namespace vorkdemo {

inline constexpr uint32_t kPieceSize = 16384;

uint32_t ReadEditorEnv(int16_t direction);  // 1 read, 0 write; gives the selection length
TextPos GetCursorPos();
void SetCursorPos(TextPos pos);
uint32_t LineOfPos(TextPos pos);
TextPos LineStartPos(uint32_t line);
uint32_t CurrentLine();
void GoToLine(uint32_t line);
void ShowSavedPos();
void InsertText(const char *text, uint32_t length);
void InsertTextChunked(const char *text, uint32_t length);
void CopyText(TextPos first, TextPos last, char *buffer);  // last inclusive
char CharAt(TextPos pos);  // 0 past the text's end
void CopyTextChunked(TextPos start, TextPos end, char *buffer);  // end exclusive
void SelectRange(TextPos start, TextPos end);  // end exclusive
void DeleteSelection();
void ClipboardCopy();
void ClipboardPaste();
void SaveEditor();
int16_t CloseEditor(int16_t option);
uint8_t ReadKey();
uint16_t ScreenRows();
uint16_t ScreenColumns();
void LowerCase(char *buffer, uint32_t length);
void UpperCase(char *buffer, uint32_t length);

struct SearchResult {
  bool found = false;
  uint32_t position = 0;  // of the match's first byte
};
// Horspool search; destroys the first 256 bytes of the LineBuffer (its skip table).
SearchResult SearchBytes(const char *pattern, uint32_t patternLength, const char *text, uint32_t textLength);

}  // namespace vorkdemo
