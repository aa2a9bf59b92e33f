#include "procs_formats.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sim/utf8.h"

namespace {

using drive::DefinitionKind;
using drive::ProcedureDefinition;

bool IsFunction(const ProcedureDefinition &d) { return d.kind == DefinitionKind::Function; }

std::string Text(const ScannedFile &scanned) {
  std::string out;
  for (const ProcedureDefinition &d : scanned.definitions) {
    out.append(scanned.name).append(":").append(std::to_string(d.line + 1)).append(": ").append(d.name);
    if (IsFunction(d)) out += "()";
    out += '\n';
  }
  return out;
}

// ---- tags(5) ---------------------------------------------------------------

constexpr std::string_view kCtagsHeader =
    "!_TAG_FILE_FORMAT\t2\t/extended format/\n"
    "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n"
    "!_TAG_PROGRAM_NAME\tvork procs\t//\n";

// A tags line is cut at TABs and line ends: a file name holding one cannot be
// written, nor an empty name.
bool Taggable(std::string_view file, std::string_view name) {
  return !name.empty() && file.find_first_of("\t\r\n") == std::string_view::npos;
}

std::string CtagsLines(const ScannedFile &scanned) {
  std::string out;
  for (const ProcedureDefinition &d : scanned.definitions) {
    if (!Taggable(scanned.name, d.name)) continue;
    const std::string line = std::to_string(d.line + 1);
    out.append(d.name).append("\t").append(scanned.name).append("\t").append(line);
    out.append(";\"\tkind:").append(IsFunction(d) ? "f" : "p").append("\tline:").append(line) += '\n';
  }
  return out;
}

// Sorted by name as strcmp compares (then by file and line, as the lines run).
std::string CtagsFile(std::string joined) {
  // The name's first bytes as a number decide most comparisons at once: they
  // order as the bytes do, a shorter name's end counting as bytes of zero.
  struct Line {
    uint64_t head;
    std::string_view name, whole;
  };
  const auto headOf = [](std::string_view name) {
    uint64_t head = 0;
    for (size_t i = 0; i < sizeof head; ++i)
      head = head << CHAR_BIT | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
    return head;
  };
  std::vector<Line> lines;
  for (size_t start = 0; start < joined.size();) {
    const size_t end = joined.find('\n', start);
    const std::string_view whole = std::string_view(joined).substr(start, end + 1 - start);
    const std::string_view name = whole.substr(0, whole.find('\t'));
    lines.push_back({headOf(name), name, whole});
    start = end + 1;
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
    return a.head != b.head ? a.head < b.head : a.name < b.name;
  });
  std::string out(kCtagsHeader);
  out.reserve(out.size() + joined.size());
  for (const Line &line : lines) out.append(line.whole);
  return out;
}

// ---- Emacs TAGS ---------------------------------------------------------------

constexpr char kEtagsSectionMark[] = "\f\n";
constexpr char kEtagsPatternEnd = '\x7f';
constexpr char kEtagsNameEnd = '\x01';

// A section per file: its name and the size of its tag lines, then a line per
// tag: the definition's line up to the end of its name (what Emacs searches
// for), the name, its line from 1 and the byte offset of the line's start.
std::string EtagsSection(const ScannedFile &scanned) {
  if (scanned.name.find('\n') != std::string_view::npos) return {};
  std::string lines;
  size_t lineStart = 0;
  sim::LineNumber line = 0;
  for (const ProcedureDefinition &d : scanned.definitions) {
    for (; line < d.line && lineStart < scanned.bytes.size(); ++line) {
      lineStart = std::min(scanned.bytes.find('\n', lineStart), scanned.bytes.size() - 1) + 1;
    }
    const std::string_view pattern = scanned.bytes.substr(lineStart, d.column + d.name.size());
    if (d.name.empty() || pattern.find_first_of("\x7f\x01\n") != std::string_view::npos) continue;
    lines.append(pattern) += kEtagsPatternEnd;
    lines.append(d.name) += kEtagsNameEnd;
    lines.append(std::to_string(d.line + 1)).append(",").append(std::to_string(lineStart)) += '\n';
  }
  std::string out(kEtagsSectionMark);
  out.append(scanned.name).append(",").append(std::to_string(lines.size())) += '\n';
  return out + lines;
}

// ---- JSON lines -----------------------------------------------------------------

// Program texts are in a DOS code page: bytes that are not UTF-8 are written
// as the characters of the same number (\u0080 to \u00FF), so the output is
// always valid JSON.
void AppendJsonString(std::string &out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = sim::DecodeUtf8(text, i).length;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && n > 0) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    }
    ++i;
  }
  out += '"';
}

std::string JsonLines(const ScannedFile &scanned) {
  std::string out;
  for (const ProcedureDefinition &d : scanned.definitions) {
    out += "{\"file\":";
    AppendJsonString(out, scanned.name);
    out.append(",\"line\":").append(std::to_string(d.line + 1)).append(",\"name\":");
    AppendJsonString(out, d.name);
    out.append(",\"kind\":\"").append(IsFunction(d) ? "function" : "procedure").append("\"}\n");
  }
  return out;
}

}  // namespace

// To add a form: a row with its name, what one file gives, when the files'
// outputs need it how the whole is finished, and where its names start from.
const ProcsFormat kProcsFormats[4] = {
    {"text", Text, nullptr, false},
    {"ctags", CtagsLines, CtagsFile, true},
    {"etags", EtagsSection, nullptr, true},
    {"json", JsonLines, nullptr, false},
};

const ProcsFormat *FindProcsFormat(std::string_view name) {
  for (const ProcsFormat &format : kProcsFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}
