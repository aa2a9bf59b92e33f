// Document: one text the editor has open, held in an editing window of the
// stand-in, so the library's commands work on it as on any window. The window
// keeps the document's bytes as they are on disk; the editor sees them decoded
// through the document's code page.
//
// Positions are lines and UTF-16 units. A line ends at each LF (a CR LF pair is
// one line end, a lone CR is a character of its line), as in the stand-in's
// buffer; one byte is one UTF-16 unit (see CodePage), so a character index is
// a byte column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"
#include "definitions.h"
#include "sim/host.h"
#include "sim/structure_outline.h"

namespace lsp {

struct Position {
  uint32_t line = 0;
  uint32_t character = 0;
  friend bool operator==(const Position &, const Position &) = default;
};

struct Range {
  Position start;
  Position end;
};

class Document {
 public:
  // Opens a window named windowName on the bytes.
  Document(sim::Host &host, std::string uri, const std::string &windowName, std::string_view bytes, int version,
           const CodePage &codePage);
  ~Document();
  Document(const Document &) = delete;
  Document &operator=(const Document &) = delete;

  const std::string &uri() const { return uri_; }
  // The name the library sees: the window's file name.
  const std::string &name() const { return name_; }
  int version() const { return version_; }
  void SetVersion(int version) { version_ = version; }
  WindowHandle window() const { return window_; }
  const sim::TextBuffer &text() const;
  const CodePage &codePage() const { return *codePage_; }
  void SetCodePage(const CodePage &codePage) { codePage_ = &codePage; }
  // Whether the text may hold a '?' for a character of the editor's the code
  // page lacks: such bytes must never be sent back.
  bool heldUnmapped() const { return heldUnmapped_; }
  void SetHeldUnmapped(bool held) { heldUnmapped_ = held; }

  // The byte offset of a position: a character past its line's end stands for
  // the line's end; the line after the last, at character 0, is the end of the
  // text. None for a line further on.
  std::optional<TextPos> Offset(Position position) const;
  Position PositionOf(TextPos offset) const;
  // The position after the last byte.
  Position End() const { return PositionOf(text().Length()); }

  // Replaces the bytes of the range (given in order or not) with bytes, in
  // place; false, changing nothing, when the range lies past the end.
  bool Replace(Range range, std::string_view bytes);
  // Replaces the whole text.
  void Assign(std::string_view bytes);

  // The definitions, scanned by the library once per change of the text.
  const std::vector<Definition> &Definitions();
  // The structure outline, made by the caller once per change of the text.
  const std::optional<sim::StructureOutline> &outline() const { return outline_; }
  void SetOutline(sim::StructureOutline outline);
  // The lines the last outline found definitions on, those before every
  // change since: a line's re-indentation depends on it and the lines before
  // it only, so they are still where a re-indentation may start afresh
  // (drive/reindent_restart.h).
  const std::vector<uint32_t> &definitionLines() const { return definitionLines_; }

  // The text of a line without its line end, decoded.
  std::string LineUtf8(uint32_t line) const;

 private:
  sim::EditorWindow &Window() const;

  sim::Host &host_;
  std::string uri_;
  std::string name_;
  int version_;
  WindowHandle window_;
  const CodePage *codePage_;
  bool heldUnmapped_ = false;
  std::optional<std::vector<Definition>> definitions_;
  std::optional<sim::StructureOutline> outline_;
  std::vector<uint32_t> definitionLines_;
};

}  // namespace lsp
