#include "engine/net/background_calls.h"

#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::net {

namespace {

// Shared with its workers, so a worker left running past JoinAll still finds it.
struct Pool {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finished;
  std::deque<BackgroundCalls::Work> queue;
  std::size_t running = 0;
  int live = 0;
  bool stopping = false;
  std::shared_ptr<CancelSource> cancel = std::make_shared<CancelSource>();
  std::vector<std::thread> threads;
};

void Serve(const std::shared_ptr<Pool>& pool) {
  std::unique_lock lock(pool->mutex);
  for (;;) {
    pool->wake.wait(lock, [&] { return pool->stopping || !pool->queue.empty(); });
    if (pool->stopping) break;
    BackgroundCalls::Work work = std::move(pool->queue.front());
    pool->queue.pop_front();
    ++pool->running;
    lock.unlock();
    work(pool->cancel);
    // Whatever the work captured goes before the pool counts it done.
    work = nullptr;
    lock.lock();
    --pool->running;
  }
  --pool->live;
  pool->finished.notify_all();
}

std::mutex poolMutex;
// Never destroyed: the exit joiner below runs during static destruction.
std::shared_ptr<Pool>& Current() {
  static auto* current = new std::shared_ptr<Pool>();
  return *current;
}

std::shared_ptr<Pool> Started() {
  std::shared_ptr<Pool>& current = Current();
  if (current) return current;
  auto pool = std::make_shared<Pool>();
  // Workers take no signals: SIGINT and SIGTERM reach the main thread, and a SIGPIPE stays theirs.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  for (int i = 0; i < BackgroundCalls::kWorkers; ++i) {
    ++pool->live;
    pool->threads.emplace_back([pool] { Serve(pool); });
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  current = pool;
  return pool;
}

// Ends the workers at process end, after the last engine is gone.
struct JoinAtExit {
  ~JoinAtExit() { BackgroundCalls::JoinAll(); }
} joinAtExit;

}  // namespace

bool BackgroundCalls::Run(Work work) {
  std::lock_guard outer(poolMutex);
  const std::shared_ptr<Pool> pool = Started();
  {
    std::lock_guard lock(pool->mutex);
    if (pool->queue.size() >= kMaxQueued) return false;
    pool->queue.push_back(std::move(work));
  }
  pool->wake.notify_one();
  return true;
}

std::size_t BackgroundCalls::Queued() {
  std::lock_guard outer(poolMutex);
  const std::shared_ptr<Pool>& pool = Current();
  if (!pool) return 0;
  std::lock_guard lock(pool->mutex);
  return pool->queue.size();
}

std::size_t BackgroundCalls::Running() {
  std::lock_guard outer(poolMutex);
  const std::shared_ptr<Pool>& pool = Current();
  if (!pool) return 0;
  std::lock_guard lock(pool->mutex);
  return pool->running;
}

void BackgroundCalls::JoinAll(std::chrono::milliseconds bound) {
  std::shared_ptr<Pool> pool;
  {
    std::lock_guard outer(poolMutex);
    pool.swap(Current());
  }
  if (!pool) return;
  std::deque<Work> dropped;
  bool allEnded = false;
  {
    std::unique_lock lock(pool->mutex);
    pool->stopping = true;
    pool->cancel->Cancel();
    dropped.swap(pool->queue);
    pool->wake.notify_all();
    allEnded = pool->finished.wait_for(lock, bound, [&] { return pool->live == 0; });
  }
  for (std::thread& thread : pool->threads) {
    if (allEnded) thread.join();
    else thread.detach();
  }
}

}  // namespace engine::net
