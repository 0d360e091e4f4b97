#pragma once
// Posts hits to an address as one JSON array a post, on the outside-call workers so the frame never waits
// for the network. Each dispatch's hits are one batch; a post carries every batch that is due. A batch goes
// again only when the server cannot have stored it (no connection, the request not sent in full, 408, 429
// or 5xx) or when that is unknown (no answer after the request went out: the hits' ids let the collector
// drop what it already holds), after a backoff of 1, 2, 4, ... dispatches (at most kMaxBackoffDispatches),
// and at most kMaxAttempts times in all. Any 2xx status line is taken as stored, even with a reply cut short
// or too large; any other status (3xx, 4xx but 408 and 429) will never be accepted and drops the post's
// batches with one log line. At most kMaxKept hits wait, the oldest dropped first. Failures are logged on
// the main thread, at the next dispatch. A post in flight holds its own state, so the sink goes at once
// however slow the server is.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/analytics/hit_sink.h"

namespace engine {

namespace net {
struct HttpResponse;
}

class HttpHitSink : public HitSink {
 public:
  static constexpr std::size_t kMaxKept = 1000;
  static constexpr int kMaxAttempts = 8;
  static constexpr int kMaxBackoffDispatches = 32;
  // The server's answer is only looked at for its status.
  static constexpr std::size_t kDefaultMaxReplyBytes = 64 * 1024;

  // What a post's answer says of its hits: stored; surely not stored (worth another post); unknown (the
  // request went out and no status came back; another post is safe only because hits carry ids); refused
  // for good.
  enum class PostOutcome { Stored, NotStored, Unknown, Refused };
  static PostOutcome Judge(const net::HttpResponse& response);

  // "http://host[:port]/path" or "https://host[:port]/path", with no spaces or control characters.
  static bool IsAddress(const std::string& address);

  // `timeoutSeconds` bounds each whole post, connecting to the last byte of the answer.
  explicit HttpHitSink(const std::string& address, double timeoutSeconds = 5,
                       std::size_t maxReplyBytes = kDefaultMaxReplyBytes);
  ~HttpHitSink() override;
  HttpHitSink(const HttpHitSink&) = delete;
  HttpHitSink& operator=(const HttpHitSink&) = delete;

  // Always takes the batch: it waits here until it is stored, refused for good or out of attempts.
  bool Send(const std::vector<std::string>& hits) override;

  // Posts answered with a 2xx, posts made, hits waiting; for tests and the log.
  std::size_t Delivered() const;
  std::size_t Attempts() const;
  std::size_t Kept() const;
  // A post is in flight or about to be made.
  bool Posting() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
