#include "drive/procedure_scan.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace drive {
namespace {

constexpr KeyCode kProcedureListKey = 0x1187;  // Shift+F11, the library's default binding
// The item the library shows for a text without definitions; a name never has
// a blank in it, so no definition can be listed under it.
constexpr std::string_view kNoDefinitionsItem = "No Procedures or Functions!";
constexpr std::string_view kFunctionMark = "()";
constexpr size_t kItemNameLimit = 20;
constexpr unsigned char kLastControlByte = 10;
// The list counts lines in 16 bits: past the last it counts, it builds the list
// anew at every run, as a capped count says nothing of lines added or removed.
constexpr size_t kListedLineLimit = 0xFFFF;
constexpr uint32_t kLinesPerPiece = 65000;  // within the list's 16-bit line numbers

struct Keyword {
  std::string_view text;
  DefinitionKind kind;
};
constexpr Keyword kKeywords[] = {{"PROCEDURE", DefinitionKind::Procedure},
                                 {"FUNCTION", DefinitionKind::Function}};

// The library's program text ends its lines with CR LF: an LF without a CR
// before it gets one.
std::string WithCrLf(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  // Line by line: a program of megabytes is copied in runs, not byte by byte.
  for (size_t start = 0; start < bytes.size();) {
    const size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      text.append(bytes.substr(start));
      break;
    }
    text.append(bytes.substr(start, lf - start));
    if (lf == 0 || bytes[lf - 1] != '\r') text += '\r';
    text += '\n';
    start = lf + 1;
  }
  return text;
}

unsigned char At(std::string_view text, size_t pos) {
  return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}

// Past the bytes the library passes over before a keyword or a name.
size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && (At(text, pos) <= kLastControlByte || text[pos] == ' ' || text[pos] == '=')) ++pos;
  return pos;
}

bool StartsWithIgnoringCase(std::string_view text, size_t pos, std::string_view word) {
  if (text.size() - std::min(pos, text.size()) < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = At(text, pos + i);
    if ((c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c) != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

// A line the library listed, read again: its keyword and name.
struct DefinitionLine {
  DefinitionKind kind;
  size_t nameStart;
  std::string_view name;  // up to a blank, '(' or a control byte
  std::string item;       // as the list forms it
};

std::optional<DefinitionLine> ReadDefinitionLine(std::string_view text, size_t lineStart) {
  const size_t pos = SkipBlanks(text, lineStart);
  for (const Keyword &keyword : kKeywords) {
    const size_t blank = pos + keyword.text.size();
    if (!StartsWithIgnoringCase(text, pos, keyword.text) || (At(text, blank) != ' ' && At(text, blank) != '\t')) {
      continue;
    }
    const size_t start = SkipBlanks(text, blank + 1);
    size_t itemEnd = start;
    while (itemEnd - start < kItemNameLimit && At(text, itemEnd) > ' ') ++itemEnd;
    size_t nameEnd = start;
    while (At(text, nameEnd) > ' ' && text[nameEnd] != '(') ++nameEnd;
    DefinitionLine line{keyword.kind, start, text.substr(start, nameEnd - start),
                        std::string(text.substr(start, itemEnd - start))};
    if (keyword.kind == DefinitionKind::Function) line.item += kFunctionMark;
    return line;
  }
  return std::nullopt;
}

// Walks a text by its lines, each ended by an LF, as the library counts them.
class LineWalker {
 public:
  explicit LineWalker(std::string_view text) : text_(text) {}
  sim::LineNumber line() const { return line_; }
  size_t start() const { return start_; }
  // To the next line; false at the text's end.
  bool Next() {
    const void *lf = start_ < text_.size() ? std::memchr(text_.data() + start_, '\n', text_.size() - start_) : nullptr;
    if (lf == nullptr) return false;
    start_ = static_cast<size_t>(static_cast<const char *>(lf) - text_.data()) + 1;
    ++line_;
    return true;
  }

 private:
  std::string_view text_;
  size_t start_ = 0;
  sim::LineNumber line_ = 0;
};

// Each item with its line: the item's definition stands at the line the
// library chose for it (a 16-bit count, which may be short of the text's own
// where the library looked at a long line by its start only) or after it.
std::vector<ProcedureDefinition> Locate(std::string_view text, const std::vector<std::string> &items,
                                        const std::vector<sim::LineNumber> &libraryLines) {
  std::vector<ProcedureDefinition> definitions;
  LineWalker walker(text);
  bool first = true;
  for (size_t i = 0; i < items.size(); ++i) {
    const uint32_t from = first ? libraryLines[i] : std::max<uint32_t>(libraryLines[i], walker.line() + 1);
    bool more = true;
    while (more && walker.line() < from) more = walker.Next();
    const LineWalker hinted = walker;
    std::optional<DefinitionLine> line;
    while (more && !((line = ReadDefinitionLine(text, walker.start())) && line->item == items[i])) more = walker.Next();
    ProcedureDefinition d;
    d.item = items[i];
    if (more && line) {
      d.name = std::string(line->name);
      d.kind = line->kind;
      d.column = static_cast<uint32_t>(line->nameStart - walker.start());
    } else {
      // Not found again (it cannot be, but the item is the library's): listed
      // as the list shows it, at the line it gave.
      walker = hinted;
      const bool function = d.item.ends_with(kFunctionMark);
      d.kind = function ? DefinitionKind::Function : DefinitionKind::Procedure;
      d.name = d.item.substr(0, d.item.size() - (function ? kFunctionMark.size() : 0));
    }
    d.line = walker.line();
    definitions.push_back(std::move(d));
    first = false;
  }
  return definitions;
}

// Leaves the host's popup chooser and log as they were before the scan: a
// run over thousands of files keeps no record of its popups.
class HostRestorer {
 public:
  explicit HostRestorer(sim::Host &host)
      : host_(host), chooser_(host.popupChooser()), keepRuns_(host.log().keepPopupRuns), marks_(Marks(host.log())) {
    host.log().keepPopupRuns = false;
  }
  ~HostRestorer() {
    host_.SetPopupChooser(std::move(chooser_));
    sim::HostLog &log = host_.log();
    log.keepPopupRuns = keepRuns_;
    Trim(log.popupPlacements, marks_.popupPlacements);
    Trim(log.popupStates, marks_.popupStates);
    Trim(log.extraArguments, marks_.extraArguments);
    Trim(log.windowShows, marks_.windowShows);
    Trim(log.commandMarks, marks_.commandMarks);
    Trim(log.activations, marks_.activations);
  }
  HostRestorer(const HostRestorer &) = delete;
  HostRestorer &operator=(const HostRestorer &) = delete;

 private:
  struct LogMarks {
    size_t popupPlacements, popupStates, extraArguments, windowShows, commandMarks, activations;
  };
  static LogMarks Marks(const sim::HostLog &log) {
    return {log.popupPlacements.size(), log.popupStates.size(),  log.extraArguments.size(),
            log.windowShows.size(),     log.commandMarks.size(), log.activations.size()};
  }
  template <typename List>
  static void Trim(List &list, size_t size) {
    if (list.size() > size) list.resize(size);
  }

  sim::Host &host_;
  sim::Host::PopupChooser chooser_;
  bool keepRuns_;
  LogMarks marks_;
};

// The text up to the last line end the list counts short of its limit, when
// the text has more: a window on that much keeps its list from run to run.
std::string_view WithinTheListedLines(std::string_view text) {
  size_t end = 0;
  for (size_t lines = 1; lines < kListedLineLimit; ++lines) {
    const size_t lf = text.find('\n', end);
    if (lf == std::string_view::npos) return {};
    end = lf + 1;
  }
  return text.find('\n', end) == std::string_view::npos ? std::string_view() : text.substr(0, end);
}

// Where the line after `lines` lines from start begins; the end of the text
// when it has fewer.
size_t PastLines(std::string_view bytes, size_t start, uint32_t lines) {
  for (uint32_t i = 0; i < lines; ++i) {
    const size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) return bytes.size();
    start = lf + 1;
  }
  return start;
}

// Where the list would miss a definition of the piece: it scans no line after
// the last line end, and shows nothing for a text that ends within its first
// two lines (a window too short to hold a procedure, to the library).
bool ListMissesLines(std::string_view piece) {
  const size_t lf = piece.find('\n');
  return !piece.ends_with('\n') || lf == std::string_view::npos ||
         piece.find('\n', lf + 1) == std::string_view::npos;
}

}  // namespace

std::vector<ProcedureDefinition> ScanAllProcedures(sim::Host &host, const std::string &fileName,
                                                   std::string_view bytes) {
  const auto lineCount = static_cast<uint32_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<ProcedureDefinition> definitions;
  size_t pieceStart = 0;
  uint32_t pieceLine = 0;
  while (pieceStart < bytes.size()) {
    const bool lastPiece = lineCount - pieceLine <= kLinesPerPiece;
    const size_t pieceEnd = lastPiece ? bytes.size() : PastLines(bytes, pieceStart, kLinesPerPiece);
    std::string_view piece = bytes.substr(pieceStart, pieceEnd - pieceStart);
    // Blank lines after it add no definition and move none, and let the list
    // take the whole piece (a one-line program, the last lines of a long one).
    std::string padded;
    if (ListMissesLines(piece)) piece = padded = std::string(piece) + "\r\n\r\n";
    std::vector<ProcedureDefinition> found = ScanProcedures(host, fileName, piece);
    const bool full = found.size() >= kProcedureListCapacity;
    for (ProcedureDefinition &d : found) {
      d.line += pieceLine;
      definitions.push_back(std::move(d));
    }
    if (lastPiece && !full) break;
    const uint32_t next = full ? definitions.back().line + 1 : pieceLine + kLinesPerPiece;
    pieceStart = PastLines(bytes, pieceStart, next - pieceLine);
    pieceLine = next;
  }
  return definitions;
}

std::vector<ProcedureDefinition> ScanProcedures(sim::Host &host, const std::string &fileName, std::string_view bytes) {
  const HostRestorer restorer(host);
  std::optional<size_t> choice;
  std::vector<std::string> *listing = nullptr;  // the next run's items go there
  size_t runs = 0;
  host.SetPopupChooser([&](const sim::Popup &popup, ItemId) {
    ++runs;
    if (listing) {
      for (const sim::PopupItem &item : popup.items) listing->push_back(item.prompt);
      listing = nullptr;
    }
    return choice;
  });
  // Presses the key with the popup answered by the choice; false when the
  // library showed no list.
  auto runList = [&](std::optional<size_t> answer, std::vector<std::string> *items = nullptr) {
    choice = answer;
    listing = items;
    const size_t before = runs;
    host.PressKey(kProcedureListKey);
    listing = nullptr;
    return runs > before;
  };

  const std::string text = WithCrLf(bytes);
  WindowHandle w = host.OpenWindow(fileName, text);
  std::vector<std::string> items;
  if (!runList(std::nullopt, &items) || (items.size() == 1 && items.front() == kNoDefinitionsItem)) items.clear();
  // Past the lines the list counts, the choices go to a window on the lines
  // it does count when its list is the same (a definition on the one line
  // left out makes a difference), so the list is built twice, not once an item.
  if (const std::string_view listed = WithinTheListedLines(text); !items.empty() && !listed.empty()) {
    const WindowHandle shorter = host.OpenWindow(fileName, listed);
    std::vector<std::string> same;
    if (runList(std::nullopt, &same) && same == items) {
      host.CloseWindow(w);
      w = shorter;
    } else {
      host.CloseWindow(shorter);
    }
  }
  // The list stays valid while the text is unchanged: each run shows it again.
  std::vector<sim::LineNumber> lines;
  for (size_t i = 0; i < items.size(); ++i) {
    runList(i);
    const sim::EditorWindow *window = host.Window(w);
    lines.push_back(window ? window->text().LineOfPos(window->cursor()) : 0);
  }
  host.CloseWindow(w);
  return Locate(text, items, lines);
}

}  // namespace drive
