// CodePage: the bytes of a FoxPro program text as Unicode, for an editor that
// speaks UTF-8, over the stand-in's table of the code page (sim::CodePage);
// every byte is one character of the Basic Multilingual Plane, so it is one
// UTF-16 unit, and a position in UTF-16 units is a position in bytes.
//
// Every byte decodes: a byte the code page leaves undefined (five in 1252)
// stands for the C1 control of its own value, so a text of any bytes goes to
// the editor and comes back as the same bytes. A character the code page
// lacks, typed in the editor, becomes one '?' per UTF-16 unit it takes, so
// positions still agree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

// The code pages served.
inline constexpr int kCodePageDos = 437;
inline constexpr int kCodePageDosLatin = 850;
inline constexpr int kCodePageWindows = 1252;

class CodePage {
 public:
  // The code page by number (437, 850 or 1252); none, with a reason, for
  // another number or when the system has no table for it.
  static std::optional<CodePage> Make(int number, std::string &error);

  int number() const { return number_; }
  // The bytes as UTF-8.
  std::string Decode(std::string_view bytes) const;
  // The bytes decoded, appended as a JSON string with its quotes: one pass,
  // for the long texts of edits.
  void AppendJsonString(std::string &out, std::string_view bytes) const;
  // UTF-8 as bytes; *unmapped counts the characters that became '?'.
  std::string Encode(std::string_view utf8, size_t *unmapped = nullptr) const;

 private:
  static constexpr int kNoByte = -1;

  int number_ = 0;
  std::array<std::string, 256> utf8_;   // by byte
  // A byte's character as a JSON string holds it, copied whole whatever its
  // length, so that writing a text takes no branch a byte.
  struct JsonForm {
    static constexpr size_t kRoom = 8;
    char bytes[kRoom] = {};
    uint8_t length = 0;
  };
  std::array<JsonForm, 256> json_;  // by byte
  std::vector<int16_t> byteOf_;         // by code point in the BMP, kNoByte when none
};

// Appends a character as UTF-8.
void AppendUtf8(std::string &out, char32_t c);

}  // namespace lsp
