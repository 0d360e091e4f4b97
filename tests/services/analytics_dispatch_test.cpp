// Analytics through the scene: the tracker queues hits, the ticker dispatches them one second after it
// starts and every five seconds after on the scaled game clock, and they land in the data folder's file
// or, when the settings name an address, at that endpoint; custom events leave with them.
#include "services/analytics/analytics_dispatch_ticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "../support/hit_server.h"
#include "engine/clr/date_time.h"
#include "engine/loop/time.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"
#include "engine/services/analytics/analytics_outbox.h"
#include "engine/services/analytics/file_hit_sink.h"
#include "engine/services/analytics/http_hit_sink.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"

using namespace engine;

namespace {

class AnalyticsDispatchTest : public GameFixture {
 protected:
  Ref<AnalyticsTracker> tracker;

  void Place() {
    auto go = GameObject::Create("Analytics");
    tracker = go->AddComponent<AnalyticsTracker>();
    go->AddComponent<AnalyticsDispatchTicker>();
  }
  // The file's hits, without the outbox's stamps unless asked.
  std::vector<json::Value> FileHits(bool stamped = false) {
    std::vector<json::Value> hits;
    const std::string text = ReadFileBytes(PathCombine(dataPath(), FileHitSink::kFileName)).value_or("");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      json::Value hit = json::Parse(text.substr(start, end - start));
      if (!stamped)
        for (const char* stamp : {"time", "session", "id"}) hit.erase(stamp);
      hits.push_back(std::move(hit));
    }
    return hits;
  }
};

TEST_F(AnalyticsDispatchTest, TheTickerDispatchesAtOneSixAndElevenSecondsOfGameTime) {
  Place();
  Step();  // the ticker starts
  const float start = Time::time();
  Time::set_timeScale(0.5f);
  std::vector<float> dispatched;
  int n = 0;
  while (Time::time() - start < 12.0f) {
    tracker->LogEvent("run", "step", "", n++);
    Step();
    // A hit is logged before every frame, so the queue is empty only after a frame that dispatched.
    if (tracker->hits.empty()) dispatched.push_back(Time::time() - start);
  }
  ASSERT_EQ(dispatched.size(), 3u);
  const float expected[] = {1.0f, 6.0f, 11.0f};
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(dispatched[i], expected[i], 1.0f / 120.0f + 1e-4f) << "dispatch " << i << " in scaled seconds";
  const std::vector<json::Value> hits = FileHits();
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0], json::Parse(R"({"kind":"event","category":"run","action":"step","value":0})"));
  for (std::size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i]["value"], static_cast<int>(i)) << "every hit once, in order";
}

// Each hit also carries the moment it was made, not that of the dispatch.
TEST_F(AnalyticsDispatchTest, ScreenViewsStartHitsAndCustomEventsLeaveTogether) {
  Place();
  Step();
  DateTime::SetNowForTests(DateTime(2025, 6, 1, 12, 0, 0, 250));
  tracker->LogScreen("Main");
  DateTime::AdvanceNowForTests(TimeSpan::FromSeconds(0.5));
  tracker->SendStartHit();
  AnalyticsValues values;
  values.Set("total", 12);
  values.Set("costume", std::string("brindle"));
  Analytics::CustomEvent("GameOver", values);
  DateTime::AdvanceNowForTests(TimeSpan::FromSeconds(3));
  RunUntil([&] { return !FileHits().empty(); }, 2.0f);
  std::vector<std::string> times;
  for (const json::Value& hit : FileHits(true)) times.push_back(hit["time"].get<std::string>());
  EXPECT_EQ(times, (std::vector<std::string>{"2025-06-01T12:00:00.750Z", "2025-06-01T12:00:00.250Z", "2025-06-01T12:00:00.750Z"}));
  const std::vector<json::Value> hits = FileHits();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], json::Parse(R"({"kind":"custom","name":"GameOver","values":{"total":12,"costume":"brindle"}})"))
      << "the engine's events were waiting first";
  EXPECT_EQ(hits[1], json::Parse(R"({"kind":"screen","label":"Main"})"));
  EXPECT_EQ(hits[2], json::Parse(R"({"kind":"session","action":"start"})"));
  EXPECT_TRUE(tracker->hits.empty());
}

TEST_F(AnalyticsDispatchTest, WithoutATrackerTheTickerDoesNothing) {
  GameObject::Create("Ticker")->AddComponent<AnalyticsDispatchTicker>();
  Analytics::CustomEvent("Waiting", {});
  RunFor(7.0f);
  EXPECT_EQ(AnalyticsOutbox::Current().Waiting(), 1u);
  EXPECT_TRUE(FileHits().empty());
}

TEST_F(AnalyticsDispatchTest, HitsReachTheEndpointAndARefusedPostIsRetriedAtTheNextTick) {
  HitServer server({503});
  WriteFileAtomic(PathCombine(dataPath(), AnalyticsOutbox::kSettingsFileName), R"({"endpoint": ")" + server.Address() + R"("})");
  // Real time for the server's thread; the game's clock stands still meanwhile.
  auto waitForPosts = [&](int count) { return WaitInRealTime([&] { return server.Posts() >= count; }); };

  Place();
  Step();
  tracker->LogEvent("run", "first", "", 1);
  RunFor(1.1f);
  ASSERT_TRUE(waitForPosts(1)) << "the first tick posts";
  auto* http = dynamic_cast<HttpHitSink*>(&AnalyticsOutbox::Current().Sink());
  ASSERT_NE(http, nullptr);
  ASSERT_TRUE(WaitInRealTime([&] { return !http->Posting(); })) << "the refusal is settled before the next tick";
  tracker->LogEvent("run", "second", "", 2);
  RunFor(4.0f);
  EXPECT_EQ(server.Posts(), 1) << "nothing between ticks";
  RunFor(1.0f);
  ASSERT_TRUE(waitForPosts(2)) << "the next tick posts again";
  ASSERT_TRUE(WaitInRealTime([&] { return server.Bodies().size() == 1; }));
  const json::Value batch = json::Parse(server.Bodies()[0]);
  ASSERT_EQ(batch.size(), 2u) << "the refused hit goes again with the new one";
  EXPECT_EQ(batch[0]["action"], "first");
  EXPECT_EQ(batch[1]["action"], "second");
}

}  // namespace
