// The framing of messages, on a pipe as the server reads standard input.
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "lsp/message_stream.h"

namespace {

using lsp::Frame;

// The frames a reader makes of the bytes, written in pieces of the given size.
std::vector<Frame> FramesOf(const std::string &bytes, size_t piece = SIZE_MAX) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // A pipe holds a limited number of bytes and write blocks when it is full, so the writing needs
  // a thread of its own while this one reads.
  std::thread writer([&] {
    // With the default piece, substr gives all the bytes at once and the step to SIZE_MAX ends the
    // loop.
    for (size_t at = 0; at < bytes.size(); at += piece) {
      const std::string part = bytes.substr(at, piece);
      EXPECT_EQ(write(fds[1], part.data(), part.size()), static_cast<ssize_t>(part.size()));
    }
    // Closing the write end is what gives the reader its end of input; without it the loop below
    // would wait forever.
    close(fds[1]);
  });
  lsp::MessageReader reader{os::Handle(fds[0])};
  std::vector<Frame> frames;
  // The frames are taken out after the last Fill too, since the bytes it leaves may still complete
  // some.
  for (bool more = true; more;) {
    more = reader.Fill(true);
    while (std::optional<Frame> frame = reader.Next()) frames.push_back(std::move(*frame));
  }
  // The writer uses bytes and fds by reference, and writing to a pipe nobody reads raises SIGPIPE,
  // so it is joined before the read end is closed.
  writer.join();
  close(fds[0]);
  return frames;
}

std::string Framed(const std::string &body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

TEST(Framing, MessagesComeWholeHoweverTheBytesArrive) {
  // The second header is in small letters, has no blank after the colon and is followed by another
  // field. In pieces of one byte even the CR LF pairs are split.
  const std::string two = Framed("{\"a\":1}") + "content-length:7\r\nContent-Type: application/vscode-jsonrpc\r\n\r\n{\"b\":2}";
  for (const size_t piece : {size_t{1}, size_t{3}, SIZE_MAX}) {
    const std::vector<Frame> frames = FramesOf(two, piece);
    ASSERT_EQ(frames.size(), 2u) << piece;
    EXPECT_EQ(frames[0].body, "{\"a\":1}");
    EXPECT_EQ(frames[1].body, "{\"b\":2}");
  }
}

TEST(Framing, ABadHeaderIsReportedAndTheNextMessageStillRead) {
  // The good message follows the bad bytes directly, even after "hello" or 9,000 x's with no line
  // end, and each case must give exactly one report before it.
  struct Case {
    const char *what;
    std::string bytes;
  } cases[] = {
      {"no Content-Length", "Content-Type: x\r\n\r\n{\"lost\":1}"},
      {"not a number", "Content-Length: 12a\r\n\r\n"},
      {"negative", "Content-Length: -5\r\n\r\n"},
      {"no colon", "Content-Length 5\r\n\r\nhello"},
      {"two lengths", "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}"},
      {"garbage without a header end", std::string(9000, 'x')},
  };
  for (const Case &c : cases) {
    const std::vector<Frame> frames = FramesOf(c.bytes + Framed("{}"));
    ASSERT_EQ(frames.size(), 2u) << c.what;
    EXPECT_EQ(frames[0].kind, Frame::Kind::BadFrame) << c.what;
    EXPECT_FALSE(frames[0].error.empty());
    EXPECT_EQ(frames[1].kind, Frame::Kind::Body) << c.what;
    EXPECT_EQ(frames[1].body, "{}") << c.what;
  }
}

TEST(Framing, ABodyOverTheLimitIsDroppedAsItComes) {
  // 104,857,600 blanks, sent in pieces of 1 MiB. The small message after them is read only if
  // exactly the announced length is skipped.
  const size_t size = size_t{100} << 20;
  const std::string huge = "Content-Length: " + std::to_string(size) + "\r\n\r\n" + std::string(size, ' ');
  const std::vector<Frame> frames = FramesOf(huge + Framed("{}"), size_t{1} << 20);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].kind, Frame::Kind::TooLarge);
  EXPECT_EQ(frames[1].body, "{}");
}

// Ten bytes are announced and two arrive: the reader gives no frame, not even a BadFrame.
TEST(Framing, AMessageCutShortByTheEndIsNoMessage) {
  EXPECT_TRUE(FramesOf("Content-Length: 10\r\n\r\n{}").empty());
}

}  // namespace
