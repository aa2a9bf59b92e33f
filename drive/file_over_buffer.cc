/*
 * Takes a user's file block by block from sim::ReadUserFileInto, which feeds one of two sinks: one
 * appends to a string reserved beforehand, the other compares with bytes the caller holds and
 * stores nothing.
 */
#include "drive/file_over_buffer.h"

#include <cstring>

#include "os/memory.h"
#include "sim/text_buffer.h"
#include "sim/text_size_limit.h"

namespace drive {
namespace {

class RoomySink : public sim::ReadSink {
 public:
  explicit RoomySink(std::string &bytes) : bytes_(bytes) {}
  void Expect(uint64_t size) override {
    bytes_.reserve(sim::TextBuffer::RoomOver(static_cast<size_t>(size)));
    // Must follow the reserve, which may move the storage. The advice covers the capacity, as the
    // string is still empty.
    os::AdviseHugePages(bytes_.data(), bytes_.capacity());
  }
  void Take(std::string_view block) override { bytes_.append(block); }

 private:
  std::string &bytes_;
};

// Compares the blocks read with bytes, in order.
class CompareSink : public sim::ReadSink {
 public:
  explicit CompareSink(std::string_view bytes) : bytes_(bytes) {}
  void Expect(uint64_t) override {}
  void Take(std::string_view block) override {
    same_ = same_ && block.size() <= bytes_.size() - at_ &&
            std::memcmp(block.data(), bytes_.data() + at_, block.size()) == 0;
    at_ += block.size();
  }
  // The length test rejects a file that is only a prefix: 3 matching bytes against 5 leave at_ at
  // 3. After a mismatch at_ may pass the end; Take tests same_ first, so its subtraction cannot
  // wrap.
  bool Same() const { return same_ && at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  bool same_ = true;
};

}  // namespace

sim::ReadResult ReadFileWithRoom(const std::string &name) {
  std::string bytes;
  RoomySink sink(bytes);
  sim::ReadResult read = sim::ReadUserFileInto(name, sink, sim::kMaxWindowFileBytes);
  if (read.ok()) read.bytes = std::move(bytes);
  return read;
}

bool FileHolds(const std::string &name, const sim::FileStamp &stamp, std::string_view bytes) {
  CompareSink sink(bytes);
  const sim::ReadResult read = sim::ReadUserFileInto(name, sink);
  return read.ok() && read.stamp == stamp && sink.Same();
}

}  // namespace drive
