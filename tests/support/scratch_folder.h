// A folder of its own under /tmp for a test, removed with everything in it
// when the test ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vork_test {

class ScratchFolder {
 public:
  explicit ScratchFolder(const char *stem = "vork-test") {
    std::string pattern = std::string("/tmp/") + stem + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer. On failure
    // path_ stays empty; check made() first, because Path then gives the bare name, which lies in
    // the current directory.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  bool made() const { return !path_.empty(); }
  std::string Path(const std::string &name) const { return (path_ / name).string(); }
  void Put(const std::string &name, const std::string &bytes) const {
    // The temporary stream closes at the end of the statement, so a following Get sees the bytes.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string &name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vork_test
