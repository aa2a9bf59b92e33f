// FrontEndHooks: what a front end (the script runner, the terminal editor,
// the language server, tests) plugs into the Host: the answers a person would
// give while the library waits, and what a person must see or hear. Unset, the
// Host answers as a batch run would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editor_window.h"
#include "kit/kit_types.h"
#include "popups.h"

namespace sim {

// How a modified window's close is answered.
enum class CloseAnswer { Save, Discard, Cancel };

struct FrontEndHooks {
  using StatementExecutor = std::function<int16_t(const std::string &statement)>;
  // Gives the index of the item chosen, or none to leave the popup.
  using PopupChooser = std::function<std::optional<size_t>(const Popup &popup, ItemId lastChoice)>;
  using CloseConfirmer = std::function<CloseAnswer(const EditorWindow &window)>;
  // True saves over the file.
  using ChangedFileConfirmer = std::function<bool(const EditorWindow &window)>;
  // True saves over the file named.
  using ReadOnlyFileConfirmer = std::function<bool(const std::string &fileName)>;
  using NoticeObserver = std::function<void(const std::string &line)>;
  // With wait, by HostReadKey (the library waits for the key); without, by
  // the keyboard poll. None: no key.
  using KeySource = std::function<std::optional<KeyCode>(bool wait)>;
  // How a file's bytes become a window's text (MODIFY COMMAND, HostOpenEditor)
  // and a window's text the bytes saved; unset, the bytes are kept as they are.
  // The terminal editor keeps LF-only files LF-only through it.
  struct FileCodec {
    std::function<std::string(const std::string &fileName, std::string bytes)> load;
    std::function<std::string(const std::string &fileName, std::string text)> save;
    // Told when a window's file takes another name (save as).
    std::function<void(const std::string &from, const std::string &to)> rename;
  };
  using PopupObserver = std::function<void(PopupId popup, int16_t selector)>;
  using KeyObserver = std::function<void(KeyCode key)>;

  // HostExecute hands the statement to it; without one the statement is
  // recorded and does nothing.
  StatementExecutor executor;
  // HostRunPopup asks it; the default takes the queued choices.
  PopupChooser popupChooser;
  // A close of a modified window (HostCloseEditor with an option other than 2)
  // asks it; the default takes the queued answers, and with none queued saves.
  CloseConfirmer closeConfirmer;
  // Asked before a save would replace a file another program changed since
  // the window read or saved it; without one such a save is refused.
  ChangedFileConfirmer changedFileConfirmer;
  // Asked before a save would replace a file its user may not write (a save
  // as: the file named); without one such a save is refused.
  ReadOnlyFileConfirmer readOnlyConfirmer;
  // Told what a person must hear when no caller is there to say it: a save
  // that failed (the library's autosave included), a file the library asked to
  // open that cannot be read.
  NoticeObserver noticeObserver;
  // Asked for a key when the queue is empty.
  KeySource keySource;
  FileCodec fileCodec;
  // Told when the library shows, hides or releases a popup, while its command
  // still runs, so a front end can show the busy indicator at once.
  PopupObserver popupObserver;
  // Told after each key DeliverKeys has handed to the library and the editor
  // (its activations sent, outside the library): fault tests look at the
  // windows between two commands.
  KeyObserver keyObserver;
};

}  // namespace sim
