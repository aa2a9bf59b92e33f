/*
 * Numbers travel as eight raw bytes in the machine's own byte order, texts as such a length and
 * then their bytes, so writer and reader must share one endianness.
 */
#include "task_description.h"

#include <cstring>

DescriptionWriter &DescriptionWriter::Number(uint64_t value) {
  bytes_.append(reinterpret_cast<const char *>(&value), sizeof value);
  return *this;
}

DescriptionWriter &DescriptionWriter::Text(std::string_view text) {
  Number(text.size());
  bytes_.append(text);
  return *this;
}

uint64_t DescriptionReader::Number() {
  uint64_t value = 0;
  if (bytes_.size() < sizeof value) {
    whole_ = false;
    // Emptied so that every later read also gives zero or empty text, never misaligned bytes.
    bytes_ = {};
    return 0;
  }
  std::memcpy(&value, bytes_.data(), sizeof value);
  bytes_.remove_prefix(sizeof value);
  return value;
}

std::string DescriptionReader::Text() {
  const uint64_t size = Number();
  if (size > bytes_.size()) {
    whole_ = false;
    bytes_ = {};
    return {};
  }
  std::string text(bytes_.substr(0, size));
  bytes_.remove_prefix(size);
  return text;
}
