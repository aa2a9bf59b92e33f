/*
 * Sets options, hot keys, texts and requests from one numbered call and reports the outcome.
 * VORKCALL checks the number, takes the row at that index in kCommands and calls its handler with
 * the parameters and the row's operand, so that one handler can serve many rows. A setting's
 * handler stores a value if the call brings one, then returns the current one from gLibrary. Some
 * commands just raise a request flag, others do their work before returning. The text stores share
 * one AppendPoint, so the order of text commands decides where command 44 writes.
 */
#include "settings/vorkcall.h"

#include <array>

#include "abbrev/abbreviation_table.h"
#include "editing/line_commands.h"
#include "editing/scrap_file.h"
#include "host/key_characters.h"
#include "host/return_values.h"
#include "kit/hot_keys.h"
#include "library_state.h"
#include "settings/autosave_interval.h"
#include "settings/cursor_line.h"
#include "settings/text_store.h"
#include "settings/vorkcall_parameters.h"

namespace vorkdemo {

namespace {
constexpr uint16_t kLowByte = 0xFF;
constexpr uint16_t kAbbreviationNameCapacity = kAbbreviationFileNameSize - 1;
constexpr uint16_t kPromptStatementCapacity = 79;

using Parameters = VorkcallParameters;

// The fixed text fields a command stores into and reports.
enum class Field : uint8_t { VersLine, AuthLine, CopyLine, TransferFileName, ScrapFileName, PromptStatement, LineBuffer };

// A field that takes texts up to its last byte, which stays the terminator.
template <size_t kSize>
TextField WholeField(char (&field)[kSize]) {
  return {field, field + kSize - 1, static_cast<uint16_t>(kSize - 1)};
}

TextField FieldOf(Field field) {
  Settings &s = gLibrary.settings;
  switch (field) {
    case Field::VersLine: return WholeField(s.versLine);
    case Field::AuthLine: return WholeField(s.authLine);
    case Field::CopyLine: return WholeField(s.copyLine);
    case Field::TransferFileName: return WholeField(s.transferFileName);
    case Field::ScrapFileName: return WholeField(s.scrapFileName);
    case Field::PromptStatement:
      // Command 42 may put 79 characters here although the last byte is at index 107, so after a
      // full store command 44 still has 107 - 79 = 28 characters of room.
      return {s.promptStatement, s.promptStatement + kPromptStatementSize - 1, kPromptStatementCapacity};
    case Field::LineBuffer: break;
  }
  // The text array is one byte longer than kLineBufferSize, so a full 1024 characters still leave
  // index 1024 for the terminator.
  return {s.chunk.text, s.chunk.text + kLineBufferSize, static_cast<uint16_t>(kLineBufferSize)};
}

// What a row hands its handler: a flag, a hot-key row, a byte setting or a field.
struct Operand {
  Flag flag{FlagWord::State, 0};
  HotKeyRow hotKey = kHotKeyDeleteLine;
  uint8_t Settings::*byteSetting = nullptr;
  Field field = Field::LineBuffer;
};

using Handler = void (*)(const Parameters &, const Operand &);

struct CommandRow {
  Handler handler;
  Operand operand;
};

// A field is reported from its start; its last byte is forced to a terminator
// so the result is bounded whatever a user of the buffer left there.
void ReturnField(const TextField &field) {
  *field.last = 0;
  ReturnText(field.start);
}

void BitCommand(const Parameters &p, const Operand &o) {
  if (p.withOneValue()) SetFlag(o.flag, p.Logical());
  ReturnLogical(TestFlag(o.flag));
}

void HotKeyCommand(const Parameters &p, const Operand &o) {
  KeyCode &key = gLibrary.frame.hotKeys[o.hotKey];
  if (p.withAValue()) key = p.Integer();
  ReturnInteger(key);
}

void ByteSettingCommand(const Parameters &p, const Operand &o) {
  uint8_t &setting = gLibrary.settings.*o.byteSetting;
  // Just the low byte is kept: 265 (0x109) is stored and returned as 9.
  if (p.withOneValue()) setting = static_cast<uint8_t>(p.Integer() & kLowByte);
  ReturnInteger(setting);
}

// StoreText's result is dropped here, so a cut shows only in the text returned. A non-empty store
// also moves the AppendPoint into this field: after three characters in versLine, command 44
// continues at index 3 with room for 36 more.
void TextCommand(const Parameters &p, const Operand &o) {
  const TextField field = FieldOf(o.field);
  if (p.withAValue()) StoreText(p, field);
  ReturnField(field);
}

void AutosaveIntervalCommand(const Parameters &p, const Operand &) {
  if (p.withAValue()) SetAutosaveMinutes(p.Integer());
  // Returns the capped setting, not the argument: a call with 90 gives 60.
  ReturnInteger(gLibrary.settings.autosaveMinutes);
}

void AbbreviationFileCommand(const Parameters &p, const Operand &) {
  Settings &s = gLibrary.settings;
  if (p.withAValue()) {
    // One character more than the field holds tells a name that does not fit:
    // it is refused as a load that failed, rather than cut to another name.
    char name[kAbbreviationFileNameSize + 1];
    // A name of 77 characters fits; a longer one comes back with length 78 and is refused.
    const uint16_t length = p.Text(name, kAbbreviationNameCapacity + 1);
    const bool tooLong = length > kAbbreviationNameCapacity;
    if (tooLong) FreeAbbreviationTable();  // a failed load leaves no table, not the one before
    if (length == 0 || tooLong) {
      s.abbreviationFileName[0] = 0;
      // Command 13 reports this same flag, so after an empty or refused name it gives false until
      // the flag is set again.
      ClearFlag(kExpandOnSpace);
    } else {
      for (uint16_t i = 0; i < length; ++i) s.abbreviationFileName[i] = name[i];
      s.abbreviationFileName[length] = 0;
      LoadAbbreviationFile();
    }
  }
  s.abbreviationFileName[kAbbreviationFileNameSize - 1] = 0;
  ReturnText(s.abbreviationFileName);
}

void ReadFileRequestCommand(const Parameters &p, const Operand &) {
  SetFlag(kReadFileRequest);
  // A false or missing value leaves kDeleteAfterRead as it stands.
  if (p.withOneValue() && p.Logical()) SetFlag(kDeleteAfterRead);
  ReturnLogical(true);
}

void WriteBlockRequestCommand(const Parameters &, const Operand &) {
  SetFlag(kWriteBlockRequest);
  ReturnLogical(true);
}

void WriteScrapFileCommand(const Parameters &, const Operand &) {
  WriteScrapFile();
  // ProcedureList writes transferResult too, so the code is read straight after the action it
  // belongs to.
  ReturnInteger(gLibrary.settings.transferResult);
}

void ReadScrapFileCommand(const Parameters &, const Operand &) {
  ReadScrapFile();
  ReturnInteger(gLibrary.settings.transferResult);
}

void CursorLineCommand(const Parameters &, const Operand &) {
  CaptureLine();
  // CursorLineText strips control characters in the LineBuffer itself, so this call changes the
  // text that command 43 stores and reports.
  ReturnText(CursorLineText(gLibrary.settings.chunk.text));
}

void GoToLineCommand(const Parameters &p, const Operand &) {
  if (p.withAValue()) {
    gLibrary.settings.goToLineNumber = p.Integer();
    // The handler records the target and raises the request; it does not move the cursor itself.
    // Without a value the last number is returned and no request is raised.
    SetFlag(kGoToLineRequest);
  }
  ReturnInteger(gLibrary.settings.goToLineNumber);
}

void AppendCommand(const Parameters &p, const Operand &) {
  // The extra parameter is tested apart from the text, so a cancel works in a call that brings no
  // value. Just its low byte is compared, so a scan code in the high byte does not matter.
  if (p.hasExtra() && (p.ExtraInteger() & kLowByte) == kEscapeCharacter) SetFlag(kCancelExpansion);
  // This handler sets appendCut but does not clear it, so one cut stays on record through later
  // appends that fit.
  if (p.withAValue() && !StoreText(p, AppendField())) gLibrary.settings.appendCut = true;
  // The field is looked up again because the store may have moved the AppendPoint.
  ReturnField(AppendField());
}

// Each of these helpers fills just the operand member its handler reads and leaves the others at
// their defaults, so handler and member have to be paired here.
constexpr CommandRow Bit(Flag flag) { return {BitCommand, Operand{.flag = flag}}; }
constexpr CommandRow HotKey(HotKeyRow row) { return {HotKeyCommand, Operand{.hotKey = row}}; }
constexpr CommandRow Byte(uint8_t Settings::*setting) { return {ByteSettingCommand, Operand{.byteSetting = setting}}; }
constexpr CommandRow Text(Field field) { return {TextCommand, Operand{.field = field}}; }
constexpr CommandRow Run(Handler handler) { return {handler, Operand{}}; }

// One row per command number, in number order. To add a command, append a row
// and raise kVorkcallCommandCount.
constexpr std::array<CommandRow, kVorkcallCommandCount> kCommands{{
    Bit(kAutosaveOn),                    // 0
    Run(AutosaveIntervalCommand),        // 1
    Run(AbbreviationFileCommand),        // 2
    HotKey(kHotKeyUpperCaseBlock),       // 3
    HotKey(kHotKeyLowerCaseBlock),       // 4
    HotKey(kHotKeyOpenBackupCopy),       // 5
    HotKey(kHotKeyDeleteLine),           // 6
    HotKey(kHotKeyTileWindows),          // 7
    HotKey(kHotKeyNextWindow),           // 8
    HotKey(kHotKeyPreviousWindow),       // 9
    HotKey(kHotKeyReindentLines),        // 10
    Byte(&Settings::indentChar),         // 11
    Byte(&Settings::indentStep),         // 12
    Bit(kExpandOnSpace),                 // 13
    Bit(kNoAutoClose),                   // 14
    HotKey(kHotKeyExpansionAtCursor),    // 15
    HotKey(kHotKeyStoreScrap),           // 16
    Bit(kCaseFollowsCapsLock),           // 17
    Text(Field::VersLine),               // 18
    Text(Field::AuthLine),               // 19
    Text(Field::CopyLine),               // 20
    HotKey(kHotKeyShiftLinesRight),      // 21
    HotKey(kHotKeyShiftLinesLeft),       // 22
    Text(Field::TransferFileName),       // 23
    Run(ReadFileRequestCommand),         // 24
    Run(WriteBlockRequestCommand),       // 25
    Text(Field::ScrapFileName),          // 26
    Run(WriteScrapFileCommand),          // 27
    Run(ReadScrapFileCommand),           // 28
    HotKey(kHotKeyBookmark),             // 29
    Bit(kOption30),                      // 30
    HotKey(kHotKeyBlockCommand),         // 31
    Run(CursorLineCommand),              // 32
    Bit(kIndentProcBodies),              // 33
    Bit(kIndentCaseLines),               // 34
    Bit(kDropBlankLines),                // 35
    HotKey(kHotKeyCaptureLine),          // 36
    Bit(kIndentFuncBodies),              // 37
    HotKey(kHotKeySelectStructure),      // 38
    Bit(kOption39),                      // 39
    HotKey(kHotKeyProcedureList),        // 40
    Run(GoToLineCommand),                // 41
    Text(Field::PromptStatement),        // 42
    Text(Field::LineBuffer),             // 43
    Run(AppendCommand),                  // 44
}};
}  // namespace

void VORKCALL(ParameterBlock *parameters) {
  const Parameters p(parameters);
  // A missing number becomes -1 and fails the range check like a negative one. The last index
  // accepted is 44.
  const int32_t number = p.hasNumber() ? p.number() : -1;
  if (number < 0 || number >= kVorkcallCommandCount) {
    // The host expects a result from every call; a number we do not know gives .F.
    ReturnLogical(false);
    return;
  }
  const CommandRow &row = kCommands[number];
  row.handler(p, row.operand);
}

}  // namespace vorkdemo
