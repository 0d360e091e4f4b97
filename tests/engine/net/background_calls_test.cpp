// The outside calls' pool: a fixed number of workers whatever the number of calls, a bounded queue that
// refuses at once when full, and an exit that cancels what runs and waits only a short bound.
#include "engine/net/background_calls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "../../support/real_time_wait.h"

namespace engine::net {
namespace {

std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// Work that holds its worker until the pool cancels it, as a call to a peer that never answers does.
BackgroundCalls::Work UntilCancelled(std::atomic<int>& started, std::atomic<int>& ended) {
  return [&started, &ended](const std::shared_ptr<const CancelSource>& cancel) {
    ++started;
    WaitInRealTime([&] { return cancel->Cancelled(); }, std::chrono::seconds(60));
    ++ended;
  };
}

// JoinAll on its own thread, waited for with a generous bound, so an exit that hangs fails the test.
bool JoinAllEnds(std::chrono::milliseconds bound = BackgroundCalls::kExitBound) {
  auto joined = std::async(std::launch::async, [bound] { BackgroundCalls::JoinAll(bound); });
  return joined.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

TEST(BackgroundCallsTest, ManyHangingCallsTakeAFixedPoolAndAFullQueueRefusesAtOnce) {
  const std::size_t threadsBefore = ThreadCount();
  std::atomic<int> started{0};
  std::atomic<int> ended{0};
  for (int i = 0; i < BackgroundCalls::kWorkers; ++i) ASSERT_TRUE(BackgroundCalls::Run(UntilCancelled(started, ended)));
  ASSERT_TRUE(WaitInRealTime([&] { return started == BackgroundCalls::kWorkers; }));
  int accepted = 0;
  for (int i = 0; i < 1200; ++i) accepted += BackgroundCalls::Run(UntilCancelled(started, ended)) ? 1 : 0;
  EXPECT_EQ(accepted, static_cast<int>(BackgroundCalls::kMaxQueued)) << "the rest were refused at once";
  EXPECT_EQ(BackgroundCalls::Running(), static_cast<std::size_t>(BackgroundCalls::kWorkers));
  EXPECT_LE(ThreadCount(), threadsBefore + BackgroundCalls::kWorkers);

  ASSERT_TRUE(JoinAllEnds());
  EXPECT_EQ(ended, BackgroundCalls::kWorkers) << "what ran was cancelled";
  EXPECT_EQ(started, BackgroundCalls::kWorkers) << "what waited was dropped, never run";
  EXPECT_EQ(BackgroundCalls::Queued(), 0u);

  // A new pool after the exit takes calls again.
  std::atomic<bool> ran{false};
  ASSERT_TRUE(BackgroundCalls::Run([&](const std::shared_ptr<const CancelSource>&) { ran = true; }));
  EXPECT_TRUE(WaitInRealTime([&] { return ran.load(); }));
  ASSERT_TRUE(JoinAllEnds());
}

// Work that ignores the cancel (a host name lookup cannot be cut short) holds the exit only its bound.
TEST(BackgroundCallsTest, TheExitWaitsOnlyItsBoundForWorkThatIgnoresTheCancel) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  std::atomic<bool> started{false};
  ASSERT_TRUE(BackgroundCalls::Run([released, &started](const std::shared_ptr<const CancelSource>&) {
    started = true;
    released.wait();
  }));
  ASSERT_TRUE(WaitInRealTime([&] { return started.load(); }));
  EXPECT_TRUE(JoinAllEnds(std::chrono::milliseconds(100))) << "the exit did not end";
  // The abandoned worker ends on its own once its work does.
  release->set_value();
}

}  // namespace
}  // namespace engine::net
