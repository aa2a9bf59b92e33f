// Host: the editing windows and their files (open, bring forward, close,
// save, save as).
#include "host.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "file_name_case.h"
#include "text_size_limit.h"

namespace sim {
namespace {

// Used as the window's name only: OpenCommandWindow reads no file and records no stamp for it.
constexpr const char *kCommandWindowName = "Command";

}  // namespace

// Gives the handle of the window for the file, or 0 with the reason in error. A file that is
// already open is only brought forward, so unsaved text in its window is not read over from disk.
// A missing file is no failure, because LoadText lets that fault through.
WindowHandle Host::ModifyCommand(const std::string &requested, std::string *error) {
  const std::string fileName = ExistingSpelling(requested);
  if (EditorWindow *open = FindFileWindow(fileName)) {
    ActivateWindow(open->handle());
    return open->handle();
  }
  FileStamp stamp;
  std::string why;
  // Stays 0 both when LoadText gives no text and when memory runs out, so the one test below
  // covers both failures.
  WindowHandle w = 0;
  try {
    std::optional<std::string> text = LoadText(fileName, &stamp, &why);
    if (text) w = OpenInFront(fileName, kProgramWindowKind, TextBuffer(*text)).handle();
  } catch (const std::bad_alloc &) {
    // A text read whole may still not fit the window's buffer.
    why = OpenError(fileName, "out of memory");
  }
  if (w == 0) {
    if (error) *error = why;
    return 0;
  }
  // From here on TrySave expects the file on disk to match what was just read. FindFileWindow can
  // also find the window by the file's identity.
  SetDiskStamp(w, stamp);
  Settle();
  return w;
}

// Looks by name first, then by device and inode, so a second path to an open file (a link, say)
// still leads to its window. A name with no file on disk can match by name only.
EditorWindow *Host::FindFileWindow(const std::string &fileName) {
  if (EditorWindow *named = windows_.FindByName(fileName)) return named;
  const FileStamp file = StampOf(fileName);
  if (!file.exists) return nullptr;
  // A window that read or wrote the file is found by the file's identity;
  // only windows that know none are looked at one by one.
  const auto [first, last] = windowsByFile_.equal_range({file.device, file.inode});
  for (auto it = first; it != last; ++it) {
    EditorWindow *w = windows_.Find(it->second);
    // The index holds the identity from the last read or write. The window's name is therefore
    // looked up on disk again, and an entry counts only if that name still leads to this file.
    if (w && w->kind() == kProgramWindowKind && StampOf(w->fileName()).SameFile(file)) return w;
  }
  for (WindowHandle h : windows_.Order()) {
    const auto known = diskStamps_.find(h);
    // Windows with an existing file in their stamp are in windowsByFile_ and were covered by the
    // loop above.
    if (known != diskStamps_.end() && known->second.exists) continue;
    EditorWindow *w = windows_.Find(h);
    if (w->kind() == kProgramWindowKind && StampOf(w->fileName()).SameFile(file)) return w;
  }
  return nullptr;
}

// Keeps diskStamps_ and windowsByFile_ in step. The old stamp goes first, since it holds the key
// of the old index entry. A stamp of a missing file is stored but not indexed, so FindFileWindow
// still checks that window by name.
void Host::SetDiskStamp(WindowHandle w, const FileStamp &stamp) {
  DropDiskStamp(w);
  diskStamps_[w] = stamp;
  if (stamp.exists) windowsByFile_.emplace(std::make_pair(stamp.device, stamp.inode), w);
}

void Host::DropDiskStamp(WindowHandle w) {
  const auto known = diskStamps_.find(w);
  if (known == diskStamps_.end()) return;
  if (known->second.exists) {
    const auto [first, last] = windowsByFile_.equal_range({known->second.device, known->second.inode});
    for (auto it = first; it != last; ++it) {
      // Several windows may share one key, so only the entry of w is removed. The loop must stop
      // there, as erase invalidates the iterator.
      if (it->second == w) {
        windowsByFile_.erase(it);
        break;
      }
    }
  }
  diskStamps_.erase(known);
}

// Fills stamp only when the read is accepted and error only when it is refused. The codec's load
// hook, if set, turns the file's bytes into the window's text.
std::optional<std::string> Host::LoadText(const std::string &fileName, FileStamp *stamp, std::string *error) const {
  ReadResult read = ReadUserFile(fileName, kMaxWindowFileBytes);
  if (!read.ok() && read.fault != Fault::Missing) {
    *error = OpenError(fileName, read.reason);
    return std::nullopt;
  }
  *stamp = read.stamp;
  return hooks_.fileCodec.load ? hooks_.fileCodec.load(fileName, std::move(read.bytes)) : std::move(read.bytes);
}

WindowHandle Host::OpenWindow(const std::string &fileName, std::string_view text, uint16_t kind) {
  return OpenWindow(fileName, TextBuffer(text), kind);
}

// Records no disk stamp. While a window has none, TrySave sets no expected stamp for the write.
WindowHandle Host::OpenWindow(const std::string &fileName, TextBuffer text, uint16_t kind) {
  const WindowHandle w = OpenInFront(fileName, kind, std::move(text)).handle();
  Settle();
  return w;
}

// Leaves Settle to the caller, so that ModifyCommand can record the stamp first. On a screen of 80
// by 25 the window becomes 80 by 24.
EditorWindow &Host::OpenInFront(const std::string &fileName, uint16_t kind, TextBuffer text) {
  EditorWindow &w = windows_.Open(fileName, kind, std::move(text));
  // The full screen below the menu row.
  w.Resize(static_cast<int16_t>(machine_.screenColumns()), static_cast<int16_t>(machine_.screenRows() - 1));
  NoteActivation();
  return w;
}

WindowHandle Host::OpenCommandWindow() { return OpenWindow(kCommandWindowName, TextBuffer(), kCommandWindowKind); }

bool Host::ActivateWindow(WindowHandle w) {
  if (!windows_.BringToFront(w)) return false;
  NoteActivation();
  Settle();
  return true;
}

bool Host::CloseWindow(WindowHandle w) {
  const bool closed = CloseAndNote(w);
  Settle();
  return closed;
}

// Does the closing without Settle. Whether w was in front must be asked before Close, which takes
// it out of the list; an activation is noted only if a window remains to come forward.
bool Host::CloseAndNote(WindowHandle w) {
  const bool wasFront = windows_.FrontHandle() == w;
  if (!windows_.Close(w)) return false;
  DropDiskStamp(w);
  toldFailures_.erase(w);
  if (wasFront && windows_.Count() > 0) NoteActivation();
  return true;
}

// The window's name, stamp and modified flag change only after the write succeeds, so a failed
// save leaves the window tied to its old file. An unknown handle gives false without a message.
bool Host::SaveWindowAs(WindowHandle w, const std::string &fileName, std::string *error) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return false;
  auto fail = [&](const std::string &line) {
    if (error) *error = line;
    Notice(line);
    log_.failedSaves.push_back(w);
    return false;
  };
  // Two windows on one file would overwrite each other's text. Saving to the window's own file
  // passes, since other is then win.
  if (EditorWindow *other = FindFileWindow(fileName); other && other != win) {
    return fail(SaveError(fileName, "it is open in another window"));
  }
  // In the window's own line-end style; over what is there now (the front end
  // asked before replacing a file), unless that changes while it is written.
  const std::string text = hooks_.fileCodec.save ? hooks_.fileCodec.save(win->fileName(), win->Text()) : win->Text();
  const FileStamp there = StampOf(fileName);
  ReplaceOptions options;
  options.expected = &there;
  const WriteResult written = Replace(fileName, text, options, true);
  if (!written.ok()) return fail(SaveError(fileName, written.reason));
  // Must come before Rename, while the window still gives the old name.
  if (hooks_.fileCodec.rename) hooks_.fileCodec.rename(win->fileName(), fileName);
  win->Rename(fileName);
  SetDiskStamp(w, written.stamp);
  win->SetModified(false);
  log_.saves.push_back(w);
  toldFailures_.erase(w);
  return true;
}

// The failure is remembered in toldFailures_, so an autosave that then fails with the same message
// stays silent.
bool Host::SaveWindow(WindowHandle w, std::string *error, bool mayAsk) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return false;
  const std::optional<std::string> failure = TrySave(*win, mayAsk);
  if (!failure) return true;
  if (error) *error = *failure;
  toldFailures_[w] = *failure;
  Notice(*failure);
  return false;
}

void Host::AutosaveWindow(WindowHandle w) {
  EditorWindow *win = windows_.Find(w);
  if (!win) return;
  // Passing false keeps the confirmers from being called, so a timed save does not stop for a
  // question.
  const std::optional<std::string> failure = TrySave(*win, false);
  if (!failure) return;
  // Tried again at every interval: what the user was told stands until it changes.
  const auto [told, fresh] = toldFailures_.try_emplace(w, *failure);
  if (!fresh && told->second == *failure) return;
  told->second = *failure;
  Notice(*failure);
}

// Gives nullopt on success, otherwise the message. Telling the user is left to SaveWindow and
// AutosaveWindow, which differ in when they do so.
std::optional<std::string> Host::TrySave(EditorWindow &win, bool mayAsk) {
  const WindowHandle w = win.handle();
  const std::string text = hooks_.fileCodec.save ? hooks_.fileCodec.save(win.fileName(), win.Text()) : win.Text();
  ReplaceOptions options;
  const auto known = diskStamps_.find(w);
  if (known != diskStamps_.end()) options.expected = &known->second;
  WriteResult written = Replace(win.fileName(), text, options, mayAsk);
  // Without mayAsk, a confirmer or a yes, the changed file is left alone and the fault becomes the
  // failure. The question is asked once: a further change during the second write fails the save.
  if (written.fault == Fault::Changed && mayAsk && hooks_.changedFileConfirmer && hooks_.changedFileConfirmer(win)) {
    // Over what is there now, unless that changes too while it is written.
    const FileStamp now = StampOf(win.fileName());
    options.expected = &now;
    written = Replace(win.fileName(), text, options, mayAsk);
  }
  if (!written.ok()) {
    log_.failedSaves.push_back(w);
    return SaveError(win.fileName(), written.reason);
  }
  SetDiskStamp(w, written.stamp);
  win.SetModified(false);
  log_.saves.push_back(w);
  toldFailures_.erase(w);
  return std::nullopt;
}

// Takes options by reference so that consent to overwrite a read-only file lasts into TrySave's
// second call, which then need not ask again.
WriteResult Host::Replace(const std::string &fileName, std::string_view text, ReplaceOptions &options, bool mayAsk) {
  WriteResult written = ReplaceUserFile(fileName, text, options);
  if (written.fault == Fault::ReadOnly && mayAsk && hooks_.readOnlyConfirmer && hooks_.readOnlyConfirmer(fileName)) {
    options.overReadOnly = true;
    written = ReplaceUserFile(fileName, text, options);
  }
  return written;
}

}  // namespace sim
