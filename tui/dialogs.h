// The editor's dialogs: the one-line prompt dialog that answers a prompt
// field of an expansion (Enter answers with key 13, Esc with 27), the file
// name of open and save as, and the questions answered by a letter: before a
// modified window is closed, before a save would replace another program's
// change, yes or no.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/host.h"
#include "script/prompt.h"
#include "ui.h"

namespace tui {

// The answer typed, with key 13 for Enter or 27 for Esc (then the text is empty).
script::PromptAnswer AskPromptField(Ui &ui, const std::string &prompt);

// A file name for open or save as, starting from initial: Tab completes it
// from the names in its folder (listed when several fit), Enter takes it.
// How the name starts: a folder to go on from, or a whole name offered
// (selected, so what is typed replaces it).
enum class NameStart { Folder, Offered };
std::optional<std::string> AskFileName(Ui &ui, const std::string &title, const std::string &initial,
                                       NameStart start);

// A question answered by one of letters (letter case ignored): gives its
// index, or -1 for Esc. low puts the box at the bottom of the screen. A paste
// meanwhile is refused with this note.
inline constexpr char kPasteRefusedByQuestion[] = "paste not taken: answer the question first";
int AskLetter(Ui &ui, const std::string &title, std::vector<std::string> lines, std::string_view letters,
              bool low = false);

// Y or N (Esc is N).
bool AskYesNo(Ui &ui, const std::string &title, const std::string &question);

// Save, discard or cancel the close of a modified window.
sim::CloseAnswer AskSaveChanges(Ui &ui, const std::string &windowName);

// Whether to save over a file another program changed since the window read
// or saved it: true for yes.
bool AskSaveOverChange(Ui &ui, const std::string &windowName);
// Y: save over a file its user may not write (the owner's ":w!").
bool AskSaveOverReadOnly(Ui &ui, const std::string &fileName);

}  // namespace tui
