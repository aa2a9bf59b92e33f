// A task as a worker is given it: numbers and texts in a row of bytes, so
// that a worker started afresh can do it from that alone. Read back in the
// order written; a reader past the end gives zeros and empty texts, and says
// so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DescriptionWriter {
 public:
  DescriptionWriter &Number(uint64_t value);
  DescriptionWriter &Text(std::string_view text);
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class DescriptionReader {
 public:
  explicit DescriptionReader(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Number();
  std::string Text();
  // Every read found what it asked for.
  bool whole() const { return whole_; }

 private:
  std::string_view bytes_;
  bool whole_ = true;
};
