#pragma once
// Posts hits to an address as one JSON array a batch, on a thread of its own so the frame never waits
// for the network. A batch the server does not take (refused, timed out, not 2xx) stays and goes again
// with the next dispatch; at most kMaxKept hits wait, the oldest dropped first. Failures are logged on
// the main thread, at the next dispatch.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/analytics/hit_sink.h"

namespace engine {

class HttpHitSink : public HitSink {
 public:
  static constexpr std::size_t kMaxKept = 1000;

  // "http://host[:port]/path" or "https://host[:port]/path", with no spaces or control characters.
  static bool IsAddress(const std::string& address);

  explicit HttpHitSink(const std::string& address, int timeoutSeconds = 5);
  ~HttpHitSink() override;
  HttpHitSink(const HttpHitSink&) = delete;
  HttpHitSink& operator=(const HttpHitSink&) = delete;

  // Always takes the batch: it waits here until a post succeeds.
  bool Send(const std::vector<std::string>& hits) override;

  // Posts answered with a 2xx, and attempts made; for tests and the log.
  std::size_t Delivered() const;
  std::size_t Attempts() const;

 private:
  void Run();
  // The post of one batch; true when the server took it.
  bool Post(const std::string& body, std::string& failure);

  std::string origin_;
  std::string path_;
  int timeout_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> kept_;
  bool requested_ = false;
  bool stopping_ = false;
  std::size_t delivered_ = 0;
  std::size_t attempts_ = 0;
  std::size_t dropped_ = 0;  // since the last log line
  std::size_t droppedEver_ = 0;
  std::vector<std::string> failures_;
  std::thread worker_;
};

}  // namespace engine
