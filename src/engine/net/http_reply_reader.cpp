#include "engine/net/http_reply_reader.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

namespace engine::net {

namespace {

constexpr std::size_t kMaxChunkLine = 1024;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
    if (SameName(text.substr(i, word.size()), word)) return true;
  return false;
}

}  // namespace

bool HttpReplyReader::Fail(std::string why) {
  state_ = State::Failed;
  error_ = std::move(why);
  pending_.clear();
  return false;
}

bool HttpReplyReader::Append(std::string_view bytes) {
  if (bytes.size() > maxBody_ - body_.size())
    return Fail("the reply is larger than the limit of " + std::to_string(maxBody_) + " bytes");
  body_.append(bytes);
  return true;
}

bool HttpReplyReader::ParseHead(std::string_view head) {
  const std::size_t lineEnd = head.find("\r\n");
  const std::string_view statusLine = head.substr(0, lineEnd);
  int status = 0;
  if (statusLine.rfind("HTTP/1.", 0) != 0 || statusLine.size() < 12 || statusLine[8] != ' ') return Fail("the reply is not HTTP");
  const auto [end, ec] = std::from_chars(statusLine.data() + 9, statusLine.data() + 12, status);
  if (ec != std::errc() || end != statusLine.data() + 12 || status < 100) return Fail("the reply is not HTTP");
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t at = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (at < head.size()) {
    std::size_t next = head.find("\r\n", at);
    if (next == std::string_view::npos) next = head.size();
    const std::string_view line = head.substr(at, next - at);
    at = next + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return Fail("the reply has a malformed header");
    headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  // An interim reply (100 Continue and its kin): the real one follows.
  if (status < 200 && status != 101) return true;
  status_ = status;
  headers_ = std::move(headers);
  std::string_view length;
  bool chunked = false;
  for (const auto& [name, value] : headers_) {
    if (SameName(name, "Transfer-Encoding") && ContainsNoCase(value, "chunked")) chunked = true;
    if (SameName(name, "Content-Length")) length = value;
  }
  if (status == 204 || status == 304 || status == 101) {
    framing_ = Framing::None;
    state_ = State::Done;
  } else if (chunked) {
    framing_ = Framing::Chunked;
    state_ = State::ChunkSize;
  } else if (!length.empty()) {
    std::size_t size = 0;
    const auto [lend, lec] = std::from_chars(length.data(), length.data() + length.size(), size);
    if (lec != std::errc() || lend != length.data() + length.size()) {
      // Too many digits to hold is too large to read; anything else is malformed.
      if (lec == std::errc::result_out_of_range) return Fail("the reply is larger than the limit of " + std::to_string(maxBody_) + " bytes");
      return Fail("the reply has a malformed Content-Length");
    }
    if (size > maxBody_) return Fail("the reply is larger than the limit of " + std::to_string(maxBody_) + " bytes");
    framing_ = Framing::Length;
    remaining_ = size;
    state_ = size == 0 ? State::Done : State::Body;
  } else {
    framing_ = Framing::UntilClose;
    state_ = State::Body;
  }
  return true;
}

// One step over the pending bytes; false when more bytes are needed or the reply has ended.
bool HttpReplyReader::Step() {
  switch (state_) {
    case State::Head: {
      const std::size_t end = pending_.find("\r\n\r\n");
      if (end == std::string::npos) {
        if (pending_.size() > kMaxHeaderBytes) Fail("the reply's headers are too large");
        return false;
      }
      const std::string head = pending_.substr(0, end);
      pending_.erase(0, end + 4);
      return ParseHead(head);
    }
    case State::Body: {
      if (pending_.empty()) return false;
      const std::size_t take = framing_ == Framing::Length ? std::min(remaining_, pending_.size()) : pending_.size();
      if (!Append(std::string_view(pending_).substr(0, take))) return false;
      pending_.erase(0, take);
      if (framing_ == Framing::Length) {
        remaining_ -= take;
        if (remaining_ == 0) state_ = State::Done;
      }
      return state_ != State::Done;
    }
    case State::ChunkSize: {
      const std::size_t end = pending_.find("\r\n");
      if (end == std::string::npos) {
        if (pending_.size() > kMaxChunkLine) Fail("the reply's chunk size is malformed");
        return false;
      }
      std::string_view line = Trim(std::string_view(pending_).substr(0, end));
      line = line.substr(0, line.find(';'));
      std::size_t size = 0;
      const auto [last, ec] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
      if (line.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || last != line.data() + line.size())
        return Fail("the reply's chunk size is malformed");
      if (ec == std::errc::result_out_of_range || size > maxBody_ - body_.size())
        return Fail("the reply is larger than the limit of " + std::to_string(maxBody_) + " bytes");
      pending_.erase(0, end + 2);
      // The last chunk: trailers, if any, are not needed, and the connection closes after the reply.
      if (size == 0) state_ = State::Done;
      else {
        remaining_ = size;
        state_ = State::ChunkData;
      }
      return state_ != State::Done;
    }
    case State::ChunkData: {
      if (pending_.empty()) return false;
      const std::size_t take = std::min(remaining_, pending_.size());
      if (!Append(std::string_view(pending_).substr(0, take))) return false;
      pending_.erase(0, take);
      remaining_ -= take;
      if (remaining_ == 0) state_ = State::ChunkEnd;
      return true;
    }
    case State::ChunkEnd: {
      if (pending_.size() < 2) return false;
      if (pending_.compare(0, 2, "\r\n") != 0) return Fail("the reply's chunk is malformed");
      pending_.erase(0, 2);
      state_ = State::ChunkSize;
      return true;
    }
    case State::Done:
    case State::Failed: return false;
  }
  return false;
}

bool HttpReplyReader::Feed(std::string_view bytes) {
  if (state_ == State::Done || state_ == State::Failed) return false;
  pending_.append(bytes);
  while (Step()) {
  }
  return state_ != State::Done && state_ != State::Failed;
}

void HttpReplyReader::End() {
  if (state_ == State::Done || state_ == State::Failed) return;
  if (state_ == State::Body && framing_ == Framing::UntilClose) {
    state_ = State::Done;
    return;
  }
  Fail(state_ == State::Head ? "the connection closed before a reply" : "the connection closed before the reply was complete");
}

}  // namespace engine::net
