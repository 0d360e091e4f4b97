// The analytics outbox and its sinks: hits wait in memory until a flush; the file sink appends one JSON
// object a line and rolls over at its limit; the HTTP sink posts each batch to the address the settings
// name, off the main thread, and a batch the server refuses goes again with the next flush.
#include "engine/services/analytics/analytics_outbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "../../support/hit_server.h"
#include "../../support/hostile_server.h"
#include "engine/net/background_calls.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"
#include "engine/services/analytics/file_hit_sink.h"
#include "engine/services/analytics/http_hit_sink.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFileBytes(path).value_or("");
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

using AnalyticsOutboxTest = EngineFixture;

TEST_F(AnalyticsOutboxTest, WithoutSettingsHitsGoToTheFileAtTheFlushOnly) {
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  outbox.Queue(R"({"kind":"screen","label":"Main"})");
  outbox.Queue(R"({"kind":"event","value":3})");
  const std::string file = PathCombine(dataPath(), FileHitSink::kFileName);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing leaves before the flush";
  outbox.Flush();
  EXPECT_EQ(Lines(file), (std::vector<std::string>{R"({"kind":"screen","label":"Main"})", R"({"kind":"event","value":3})"}));
  EXPECT_EQ(outbox.Waiting(), 0u);
  outbox.Flush();
  EXPECT_EQ(Lines(file).size(), 2u) << "a flush with nothing waiting writes nothing";
}

TEST_F(AnalyticsOutboxTest, TheFileRollsOverAtItsLimit) {
  const std::string file = PathCombine(dataPath(), "hits.jsonl");
  FileHitSink sink(file, 100);
  const std::string hit(40, 'a');
  ASSERT_TRUE(sink.Send({hit, hit}));  // 82 bytes
  ASSERT_TRUE(sink.Send({"b"}));       // 84: still under
  EXPECT_FALSE(std::filesystem::exists(file + ".1"));
  ASSERT_TRUE(sink.Send({hit}));  // 84 + 41 is past the limit: the old file moves aside first
  EXPECT_EQ(Lines(file + ".1"), (std::vector<std::string>{hit, hit, "b"}));
  EXPECT_EQ(Lines(file), (std::vector<std::string>{hit}));
  ASSERT_TRUE(sink.Send({hit, hit, hit}));  // a second roll replaces the older file
  EXPECT_EQ(Lines(file + ".1"), (std::vector<std::string>{hit}));
  EXPECT_EQ(Lines(file).size(), 3u) << "a batch larger than the limit still lands whole";
}

TEST_F(AnalyticsOutboxTest, AnUnwritableFileKeepsTheHitsForTheNextFlush) {
  // A folder where the file should be: every append fails.
  std::filesystem::create_directories(PathCombine(dataPath(), FileHitSink::kFileName));
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  outbox.Queue("{}");
  outbox.Flush();
  EXPECT_EQ(outbox.Waiting(), 1u);
  EXPECT_TRUE(log().Contains("were not written"));
}

TEST_F(AnalyticsOutboxTest, WaitingHitsAreBounded) {
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  for (std::size_t i = 0; i < AnalyticsOutbox::kMaxWaiting + 5; ++i) outbox.Queue(std::to_string(i));
  EXPECT_EQ(outbox.Waiting(), AnalyticsOutbox::kMaxWaiting);
  outbox.Flush();
  const auto lines = Lines(PathCombine(dataPath(), FileHitSink::kFileName));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "5") << "the oldest went first";
}

TEST_F(AnalyticsOutboxTest, SettingsWithAnAddressPostTheBatchAndARefusedOneGoesAgainNextFlush) {
  HitServer server(1);
  WriteFileAtomic(PathCombine(dataPath(), AnalyticsOutbox::kSettingsFileName), R"({"endpoint": ")" + server.Address() + R"("})");
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  auto* http = dynamic_cast<HttpHitSink*>(&outbox.Sink());
  ASSERT_NE(http, nullptr) << "the settings name an address";

  outbox.Queue(R"({"n":1})");
  outbox.Flush();
  ASSERT_TRUE(WaitInRealTime([&] { return http->Attempts() == 1 && server.Posts() == 1; })) << "the first post";
  EXPECT_TRUE(server.Bodies().empty()) << "refused";
  EXPECT_FALSE(std::filesystem::exists(PathCombine(dataPath(), FileHitSink::kFileName))) << "no file beside the address";

  outbox.Queue(R"({"n":2})");
  outbox.Flush();
  ASSERT_TRUE(WaitInRealTime([&] { return http->Delivered() == 1; })) << "the retry at the next flush";
  const std::vector<std::string> bodies = server.Bodies();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(json::Parse(bodies[0]), json::Parse(R"([{"n":1},{"n":2}])")) << "the kept batch first, in one array";

  outbox.Flush();
  EXPECT_EQ(server.Posts(), 2) << "nothing left to post";
  EXPECT_TRUE(log().Contains("the server answered 503")) << "the failure is logged on the main thread";
}

TEST_F(AnalyticsOutboxTest, ARefusedConnectionKeepsTheHits) {
  int port = 0;
  {
    // A port that was free a moment ago and has no listener now.
    httplib::Server probe;
    port = probe.bind_to_any_port("127.0.0.1");
  }
  HttpHitSink sink("http://127.0.0.1:" + std::to_string(port) + "/collect", 2);
  sink.Send({"{}"});
  ASSERT_TRUE(WaitInRealTime([&] { return sink.Attempts() == 1; }));
  sink.Send({});
  ASSERT_TRUE(WaitInRealTime([&] { return sink.Attempts() == 2; })) << "an empty flush retries what waits";
  EXPECT_EQ(sink.Delivered(), 0u);
  sink.Send({});
  EXPECT_TRUE(log().Contains("no answer")) << "failures are logged by the next send";
}

// A server that drips its answer holds neither the flush nor the sink's end, and the engine's exit cancels
// the post; one that answers far too much is a failed post, and the hits stay.
TEST_F(AnalyticsOutboxTest, AHostileServerHoldsNeitherTheFlushNorTheExit) {
  HostileServer dripping(HostileServer::Mode::Drip);
  auto sink = std::make_unique<HttpHitSink>(dripping.Url() + "/collect", 3600);
  sink->Send({"{}"});
  ASSERT_TRUE(dripping.WaitForRequests(1));
  auto ended = std::async(std::launch::async, [&] {
    sink.reset();
    net::BackgroundCalls::JoinAll();
  });
  EXPECT_EQ(ended.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the exit waited on the post";

  HostileServer huge(HostileServer::Mode::Huge, HostileServer::Framing::Chunked);
  HttpHitSink taker(huge.Url() + "/collect", 20, 4096);
  taker.Send({"{}"});
  // Failures are logged by the next send, which tries again.
  EXPECT_TRUE(WaitInRealTime([&] {
    taker.Send({});
    return log().Contains("larger than the limit of 4096 bytes");
  })) << "the failure is logged";
  EXPECT_EQ(taker.Delivered(), 0u);
}

TEST_F(AnalyticsOutboxTest, SettingsWithoutAUsableAddressFallBackToTheFile) {
  for (const char* settings : {R"({"endpoint": "ftp://example.org/x"})", R"({"endpoint": 7})", "not json"}) {
    SCOPED_TRACE(settings);
    AnalyticsOutbox fresh;
    WriteFileAtomic(PathCombine(dataPath(), AnalyticsOutbox::kSettingsFileName), settings);
    EXPECT_NE(dynamic_cast<FileHitSink*>(&fresh.Sink()), nullptr);
  }
  EXPECT_TRUE(HttpHitSink::IsAddress("https://hits.example.org:8443/v1/collect"));
  EXPECT_FALSE(HttpHitSink::IsAddress("http://host/with space"));
  EXPECT_FALSE(HttpHitSink::IsAddress("http:///nohost"));
}

}  // namespace
