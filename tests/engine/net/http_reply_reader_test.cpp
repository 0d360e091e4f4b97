#include "engine/net/http_reply_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::net {
namespace {

struct Outcome {
  bool done = false;
  int status = 0;
  std::string body;
  std::string error;
};

// Feeds `reply` in pieces of `piece` bytes (a byte at a time shows every split), then the close when asked.
Outcome Read(const std::string& reply, std::size_t limit, std::size_t piece, bool close) {
  HttpReplyReader reader(limit);
  for (std::size_t at = 0; at < reply.size(); at += piece)
    if (!reader.Feed(std::string_view(reply).substr(at, piece))) break;
  if (close) reader.End();
  return {reader.Done(), reader.status(), reader.body(), reader.error()};
}

TEST(HttpReplyReaderTest, FramingsLimitsAndFaults) {
  struct Case {
    const char* name;
    std::string reply;
    bool close;  // the peer closes after the bytes
    bool done;
    int status;
    const char* body;
    const char* error;  // a part of the error, when not done
  };
  const std::size_t limit = 10;
  const std::vector<Case> cases = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, true, 200, "hello", ""},
      {"length, bytes after it ignored", "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nhello", false, true, 200, "he", ""},
      {"length at the limit", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789", false, true, 200, "0123456789", ""},
      {"length past the limit, before any body", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n", false, false, 200, "", "larger than the limit of 10"},
      {"length too long to hold", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, false, 200, "", "larger than the limit"},
      {"length cut short", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true, false, 200, "", "before the reply was complete"},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n", false, true, 200, "abcde", ""},
      {"chunked past the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nabcdef\r\n5\r\nghijk\r\n", false, false, 200, "", "larger than the limit"},
      {"one chunk said to be huge", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n", false, false, 200, "", "larger than the limit"},
      {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, false, 200, "", "chunk size is malformed"},
      {"chunked cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true, false, 200, "", "before the reply was complete"},
      {"until close", "HTTP/1.0 200 OK\r\n\r\nto the end", true, true, 200, "to the end", ""},
      {"until close past the limit", "HTTP/1.1 200 OK\r\n\r\n0123456789A", false, false, 200, "", "larger than the limit"},
      {"no body for 204", "HTTP/1.1 204 No Content\r\n\r\n", false, true, 204, "", ""},
      {"interim reply skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n", false, true, 413, "", ""},
      {"not http", "SSH-2.0-OpenSSH\r\n\r\n", false, false, 0, "", "not HTTP"},
      {"closed before a reply", "HTTP/1.1 200", true, false, 0, "", "closed before a reply"},
      {"endless headers", "HTTP/1.1 200 OK\r\n" + std::string(HttpReplyReader::kMaxHeaderBytes + 10, 'h'), false, false, 0, "", "headers are too large"},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, c.reply.size()}) {
      const Outcome got = Read(c.reply, limit, piece, c.close);
      EXPECT_EQ(got.done, c.done) << c.name << " in pieces of " << piece << ": " << got.error;
      EXPECT_EQ(got.status, c.status) << c.name;
      if (c.done) EXPECT_EQ(got.body, c.body) << c.name;
      else EXPECT_NE(got.error.find(c.error), std::string::npos) << c.name << ": " << got.error;
    }
  }
}

}  // namespace
}  // namespace engine::net
