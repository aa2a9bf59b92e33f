// The argument values that choose what a Host operation does, and the answers
// the library tests, each named once beside the operations of host.h.
#pragma once

#include <cstdint>

namespace vorkdemo {

// HostEditorEnv: which way the record goes.
enum EnvDirection : int16_t { kEnvDirectionWrite = 0, kEnvDirectionRead = 1 };

// HostEditorPos: what the value is and what comes back.
enum EditorPosSelector : int16_t { kPosSetCursor = 0, kPosLineStart = 1, kPosLineOf = 2, kPosGetCursor = 3 };

enum ClipboardOperation : int16_t { kClipboardCopy = 0, kClipboardPaste = 2 };

// HostCommandMark: around each library command.
enum CommandMark : int16_t { kMarkBegin = -1, kMarkEnd = 0 };

// HostCloseEditor: the options, and the answer for a window left open.
enum CloseOption : int16_t { kCloseAsking = 0, kCloseWithoutAsking = 2 };
inline constexpr int16_t kCloseStillOpen = 1;

// HostOpenEditor: the modes the peek window and the backup copy open in.
enum OpenMode : int16_t { kOpenPeekMode = 0, kOpenBackupMode = 2 };

// HostWindowShow
inline constexpr int16_t kBringToFront = 4;

// HostWindowPlace: the point is a corner to move to, or a width and height.
enum PlaceMode : int16_t { kPlaceMove = 0, kPlaceSize = 1 };

// HostWindowMetric: the low 16 bits of the answer are the row or column.
enum WindowMetricSelector : int16_t { kMetricTopRow = 0, kMetricLeftColumn = 2 };

// HostNewId: a popup id (owner 0), or an item id in the owner popup.
inline constexpr uint32_t kNoOwner = 0;
enum NewIdSelector : int16_t { kNewPopupId = 3, kNewItemId = 1 };

// HostPopupState: the last is given once to the busy indicator, after its item.
enum PopupStateSelector : int16_t { kPopupShow = 0, kPopupHide = 1, kPopupRelease = 2, kPopupBusyPrepared = 12 };

}  // namespace vorkdemo
