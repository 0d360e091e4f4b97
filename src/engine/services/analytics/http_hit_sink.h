#pragma once
// Posts hits to an address as one JSON array a batch, on the outside-call workers so the frame never
// waits for the network. A batch the server does not take (refused, timed out, not 2xx, a reply over the
// size limit) stays and goes again with the next dispatch; at most kMaxKept hits wait, the oldest dropped
// first. Failures are logged on the main thread, at the next dispatch. A post in flight holds its own
// state, so the sink goes at once however slow the server is.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/analytics/hit_sink.h"

namespace engine {

class HttpHitSink : public HitSink {
 public:
  static constexpr std::size_t kMaxKept = 1000;
  // The server's answer is only looked at for its status.
  static constexpr std::size_t kDefaultMaxReplyBytes = 64 * 1024;

  // "http://host[:port]/path" or "https://host[:port]/path", with no spaces or control characters.
  static bool IsAddress(const std::string& address);

  // `timeoutSeconds` bounds each whole post, connecting to the last byte of the answer.
  explicit HttpHitSink(const std::string& address, double timeoutSeconds = 5,
                       std::size_t maxReplyBytes = kDefaultMaxReplyBytes);
  ~HttpHitSink() override;
  HttpHitSink(const HttpHitSink&) = delete;
  HttpHitSink& operator=(const HttpHitSink&) = delete;

  // Always takes the batch: it waits here until a post succeeds.
  bool Send(const std::vector<std::string>& hits) override;

  // Posts answered with a 2xx, and attempts made; for tests and the log.
  std::size_t Delivered() const;
  std::size_t Attempts() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
