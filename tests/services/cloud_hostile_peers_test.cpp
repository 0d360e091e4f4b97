// The cloud calls against peers that misbehave: each call still completes exactly once, as an error, in
// a later frame while the frames go on; calls beyond the pool's queue are refused at once; the engine's
// exit cancels what still runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "../support/hostile_server.h"
#include "cloud_fixture.h"
#include "engine/net/background_calls.h"
#include "engine/loop/time.h"
#include "engine/object/game_object.h"
#include "services/cloud/cloud_api.h"
#include "services/cloud/cloud_backend_manager.h"

namespace {

using CloudHostilePeersTest = CloudFixture;

std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

TEST_F(CloudHostilePeersTest, DrippingStallingAndEndlessRepliesEndAsErrors) {
  struct Case {
    const char* name;
    HostileServer::Mode mode;
    HostileServer::Framing framing;
    const char* error;
  };
  const Case cases[] = {
      {"drip", HostileServer::Mode::Drip, HostileServer::Framing::Length, "timed out"},
      {"stall", HostileServer::Mode::Stall, HostileServer::Framing::Length, "timed out"},
      {"500 MB", HostileServer::Mode::Huge, HostileServer::Framing::Length, "larger than the limit of 1048576 bytes"},
      {"500 MB chunked", HostileServer::Mode::Huge, HostileServer::Framing::Chunked, "larger than the limit of 1048576 bytes"},
  };
  for (const Case& c : cases) {
    HostileServer server(c.mode, c.framing);
    UseBackend(0.5, server.Url());
    const int frameBefore = engine::Time::frameCount();
    const EntryReply reply = AwaitOne<EntryReply>(
        [](auto done) { CloudApi::Instance()->GetEntry("abc", done); }, c.name);
    EXPECT_TRUE(reply.HasError()) << c.name;
    EXPECT_NE(reply.error.find(c.error), std::string::npos) << c.name << ": " << reply.error;
    EXPECT_GT(engine::Time::frameCount(), frameBefore + 1) << c.name << ": the frames went on meanwhile";
    // The next case reads its settings afresh.
    engine::Object::DestroyImmediate(CloudBackendManager::Instance()->gameObject());
  }
}

TEST_F(CloudHostilePeersTest, ManyCallsToAStallingBackendTakeAFixedPoolAndEachCompletesOnce) {
  HostileServer server(HostileServer::Mode::Stall);
  UseBackend(3600, server.Url());
  const std::size_t threadsBefore = ThreadCount();
  constexpr int kCalls = 1200;
  std::vector<EntryReply> replies;
  for (int i = 0; i < kCalls; ++i) CloudApi::Instance()->GetEntry("abc", [&](const EntryReply& r) { replies.push_back(r); });
  const int admitted = engine::net::BackgroundCalls::kWorkers + static_cast<int>(engine::net::BackgroundCalls::kMaxQueued);
  ASSERT_TRUE(StepUntil([&] { return static_cast<int>(replies.size()) >= kCalls - admitted; }));
  StepAFew();
  EXPECT_EQ(static_cast<int>(replies.size()), kCalls - admitted) << "the refused ones, once each; the rest still wait";
  for (const EntryReply& r : replies) EXPECT_NE(r.error.find("too many calls are waiting"), std::string::npos) << r.error;
  EXPECT_TRUE(server.WaitForRequests(1));
  // The pool's workers, and the server's own thread for each connection it took.
  EXPECT_LE(ThreadCount(), threadsBefore + engine::net::BackgroundCalls::kWorkers + server.Connections());
  EXPECT_LE(server.Connections(), engine::net::BackgroundCalls::kWorkers);

  // The exit cancels the calls in flight and waits for nothing longer than its bound.
  auto exit = std::async(std::launch::async, [] { engine::net::BackgroundCalls::JoinAll(); });
  ASSERT_EQ(exit.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the exit waited on the calls";
  ASSERT_TRUE(StepUntil([&] { return static_cast<int>(replies.size()) == kCalls - admitted + engine::net::BackgroundCalls::kWorkers; }));
  EXPECT_NE(replies.back().error.find("cancelled"), std::string::npos) << replies.back().error;
}

}  // namespace
