#pragma once
// Reads one HTTP/1.1 reply from bytes as they arrive: the status line, the headers, then a body framed by
// Content-Length, chunked coding or the end of the connection. The body is bounded: a reply that says or
// turns out to be larger than the limit is an error at once, so nothing past the limit is kept or read.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

class HttpReplyReader {
 public:
  static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

  explicit HttpReplyReader(std::size_t maxBodyBytes) : maxBody_(maxBodyBytes) {}

  // Takes the next bytes; false once the reply is complete or failed (read no more).
  bool Feed(std::string_view bytes);
  // The peer closed the connection: completes a body that runs to the end, fails anything unfinished.
  void End();

  bool Done() const { return state_ == State::Done; }
  bool Failed() const { return state_ == State::Failed; }
  // True once a status line has been read (even if the body failed).
  bool HasStatus() const { return status_ != 0; }
  const std::string& error() const { return error_; }
  int status() const { return status_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
  std::string& body() { return body_; }

 private:
  enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Done, Failed };
  enum class Framing { Length, Chunked, UntilClose, None };

  bool Fail(std::string why);
  bool ParseHead(std::string_view head);
  // Appends to the body; false (failed) when the limit would be passed.
  bool Append(std::string_view bytes);
  bool Step();

  const std::size_t maxBody_;
  State state_ = State::Head;
  Framing framing_ = Framing::None;
  std::string pending_;  // bytes not yet consumed
  std::size_t remaining_ = 0;  // body or chunk bytes still to come
  int status_ = 0;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::string body_;
  std::string error_;
};

}  // namespace engine::net
