/*
 * Cuts a byte stream into message frames and writes messages with their header. Fill appends what
 * it reads to buffer_, and Next takes one frame at a time from the bytes after start_, so a caller
 * runs Next until it gives none and then Fill again. Between calls, dropping_ and refused_ carry a
 * body too large that is still being passed over, and resyncing_ a search for the next length
 * header after bad framing. Next settles both before it parses a new header.
 */
#include "message_stream.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace lsp {
namespace {

constexpr size_t kReadBlock = size_t{1} << 16;
constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kLengthHeader = "content-length";
// Bodies are at most kMaxBodyBytes: more digits than that cannot be a length.
constexpr size_t kMaxLengthDigits = 12;

// The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can be.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The Content-Length of a header block, or an error text.
std::optional<size_t> ContentLength(std::string_view block, std::string &error) {
  std::optional<size_t> length;
  while (!block.empty()) {
    const size_t end = block.find(kLineEnd);
    // The block comes without its closing blank line, so its last line has no line end: end is
    // then npos and the rest of the block is the line.
    const std::string_view line = block.substr(0, end);
    block.remove_prefix(end == std::string_view::npos ? block.size() : end + kLineEnd.size());
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      error = "header line without a colon";
      return std::nullopt;
    }
    if (!SameLetters(Trim(line.substr(0, colon)), kLengthHeader)) continue;
    const std::string_view digits = Trim(line.substr(colon + 1));
    size_t value = 0;
    const auto [past, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars takes neither sign nor blanks and stops at the first non-digit, so "12x" is
    // caught by past falling short of the end. Leading zeros count towards the digit limit.
    if (digits.empty() || digits.size() > kMaxLengthDigits || problem != std::errc() ||
        past != digits.data() + digits.size()) {
      error = "Content-Length is not a number: '" + std::string(digits.substr(0, kMaxLengthDigits)) + "'";
      return std::nullopt;
    }
    // A repeated header with the same value is accepted; with two values the body's end would be
    // unknown.
    if (length && *length != value) {
      error = "two different Content-Length headers";
      return std::nullopt;
    }
    length = value;
  }
  if (!length) error = "no Content-Length header";
  return length;
}

}  // namespace

bool MessageReader::Fill(bool wait) {
  if (ended_) return false;
  if (!wait) {
    // True here means only that the stream has not ended; no bytes need have come.
    if (!os::InputReady(input_)) return true;
  }
  // Consumed bytes are erased only once they make up half the buffer, so the move costs no more
  // than what was consumed: at 60,000 of 100,000 bytes, 40,000 are moved.
  if (start_ > 0 && start_ * 2 >= buffer_.size()) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  block_.resize(kReadBlock);
  const ptrdiff_t got = os::ReadSome(input_, block_.data(), block_.size());
  if (got <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(block_.data(), static_cast<size_t>(got));
  return true;
}

// Only start_ advances, until nothing is pending and the buffer is cleared. Views from Pending()
// must not be used after that, so callers copy what they need first.
void MessageReader::Consume(size_t count) {
  start_ += count;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
}

bool MessageReader::Resynchronise() {
  const std::string_view pending = Pending();
  for (size_t at = 0; at + kLengthHeader.size() <= pending.size(); ++at) {
    if (SameLetters(pending.substr(at, kLengthHeader.size()), kLengthHeader)) {
      Consume(at);
      return true;
    }
  }
  // Keep a tail that may be the start of the header.
  const size_t keep = std::min(pending.size(), kLengthHeader.size() - 1);
  Consume(pending.size() - keep);
  return false;
}

std::optional<Frame> MessageReader::Next() {
  if (dropping_ > 0) {
    const size_t drop = std::min(dropping_, Pending().size());
    if (refused_) {
      const std::string_view part = Pending().substr(0, drop);
      // body never exceeds kRefusedHeadBytes, so the subtraction cannot wrap; once it is full,
      // nothing more is added.
      refused_->body.append(part.substr(0, kRefusedHeadBytes - refused_->body.size()));
      std::string &tail = refused_->tail;
      // At most the last kRefusedHeadBytes of each part are appended and the front is then
      // trimmed, so tail ends up with the body's last bytes however the reads split it.
      tail.append(part.substr(part.size() - std::min(part.size(), kRefusedHeadBytes)));
      if (tail.size() > kRefusedHeadBytes) tail.erase(0, tail.size() - kRefusedHeadBytes);
    }
    Consume(drop);
    dropping_ -= drop;
    if (refused_ && dropping_ == 0) {
      Frame frame = std::move(*refused_);
      refused_.reset();
      return frame;
    }
    if (dropping_ > 0) return std::nullopt;
  }
  if (resyncing_) {
    if (!Resynchronise()) return std::nullopt;
    resyncing_ = false;
  }
  const std::string_view pending = Pending();
  // The window includes the terminator's own 4 bytes, so a block of exactly 8192 bytes is still
  // accepted.
  const size_t end = pending.substr(0, kMaxHeaderBytes + kHeaderEnd.size()).find(kHeaderEnd);
  if (end == std::string_view::npos) {
    if (pending.size() < kMaxHeaderBytes + kHeaderEnd.size()) return std::nullopt;
    // Past the first byte at least, so a header found again is a later one.
    Consume(1);
    resyncing_ = true;
    Frame bad;
    bad.kind = Frame::Kind::BadFrame;
    bad.error = "no header end in the first " + std::to_string(kMaxHeaderBytes) + " bytes";
    return bad;
  }
  Frame frame;
  const std::optional<size_t> length = ContentLength(pending.substr(0, end), frame.error);
  const size_t bodyStart = end + kHeaderEnd.size();
  if (!length) {
    // The faulty block is consumed whole, so the search that follows cannot find its own header
    // again.
    Consume(bodyStart);
    resyncing_ = true;
    frame.kind = Frame::Kind::BadFrame;
    return frame;
  }
  frame.length = *length;
  if (*length > kMaxBodyBytes) {
    Consume(bodyStart);
    dropping_ = *length;
    frame.kind = Frame::Kind::TooLarge;
    frame.error = "a message of " + std::to_string(*length) + " bytes; at most " + std::to_string(kMaxBodyBytes) +
                  " are taken";
    refused_ = std::move(frame);
    // Drops what has already arrived of the body. As dropping_ is now above zero, this call
    // returns from the first branch and goes no deeper.
    return Next();
  }
  // Nothing is consumed yet, so the next call parses the same header again, until the whole body
  // is there.
  if (pending.size() - bodyStart < *length) return std::nullopt;
  frame.body.assign(pending.substr(bodyStart, *length));
  Consume(bodyStart + *length);
  return frame;
}

bool WriteMessage(os::Handle output, std::string_view body) {
  const std::string header = "Content-Length: " + std::to_string(body.size()) + std::string(kHeaderEnd);
  // Header and body in one call, the body not copied.
  return os::WriteAll(output, header, body);
}

bool WriteMessage(os::Handle output, std::string_view bodyStart, std::string_view bodyRest) {
  // The length covers both parts, so 40 and 1,000 bytes are announced as 1040. Only bodyStart is
  // copied, to join the header.
  const std::string head = "Content-Length: " + std::to_string(bodyStart.size() + bodyRest.size()) +
                           std::string(kHeaderEnd) + std::string(bodyStart);
  return os::WriteAll(output, head, bodyRest);
}

}  // namespace lsp
