#pragma once
// The outside calls' workers: a small fixed pool fed from a bounded queue, so no number of calls can take
// more than kWorkers threads and their sockets. The frame never waits on it: a call that finds the queue
// full is refused at once and the caller completes it with an error. JoinAll (engine reset, process end)
// cancels every call, drops the queued ones and waits only a short bound for the workers.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/net/cancel_source.h"

namespace engine::net {

class BackgroundCalls {
 public:
  static constexpr int kWorkers = 4;
  static constexpr std::size_t kMaxQueued = 64;
  static constexpr std::chrono::milliseconds kExitBound{1500};

  // The work gets the source that ends it at JoinAll; it should pass it to its exchanges.
  using Work = std::function<void(const std::shared_ptr<const CancelSource>&)>;

  // Queues `work`; false, with nothing queued, when kMaxQueued calls wait already.
  static bool Run(Work work);
  // Calls waiting for a worker, and calls running.
  static std::size_t Queued();
  static std::size_t Running();
  // Cancels what runs, drops what waits, and waits up to `bound` for the workers to finish; one that
  // does not (a host name lookup cannot be cut short) is left to end on its own. The next Run starts a
  // new pool.
  static void JoinAll(std::chrono::milliseconds bound = kExitBound);
};

}  // namespace engine::net
