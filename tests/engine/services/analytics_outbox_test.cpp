// The analytics outbox and its sinks: hits wait in memory until a flush, stamped with their time, the
// session and an id; the file sink appends one JSON object a line and rolls over at its limit; the HTTP
// sink posts each batch to the address the settings name, off the main thread, and posts a batch again,
// a bounded number of times, only when the server cannot have stored it or did not say.
#include "engine/services/analytics/analytics_outbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "../../support/hit_server.h"
#include "../../support/hostile_server.h"
#include "engine/loop/application.h"
#include "engine/net/background_calls.h"
#include "engine/net/http_client.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"
#include "engine/services/analytics/file_hit_sink.h"
#include "engine/services/analytics/http_hit_sink.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// Splits at newlines only, so a last line without its newline is dropped: "a\nb" yields just "a".
// A missing file reads as empty text and gives no lines, which lets a test compare complete
// records without asking first whether the file exists.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  const std::string text = ReadFileBytes(path).value_or("");
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// A hit as its producer wrote it: the line without the outbox's stamps.
std::string Unstamped(const std::string& line) {
  json::Value hit = json::Parse(line);
  for (const char* stamp : {"time", "session", "id"}) hit.erase(stamp);
  return json::Dump(hit);
}

std::vector<std::string> UnstampedLines(const std::string& path) {
  std::vector<std::string> lines = Lines(path);
  for (std::string& line : lines) line = Unstamped(line);
  return lines;
}

int LinesWith(const CapturingLogSink& log, const std::string& fragment) {
  int n = 0;
  for (const LogLine& line : log.Lines()) n += line.text.find(fragment) != std::string::npos;
  return n;
}

using AnalyticsOutboxTest = EngineFixture;

TEST_F(AnalyticsOutboxTest, WithoutSettingsHitsGoToTheFileAtTheFlushOnly) {
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  outbox.Queue(R"({"kind":"screen","label":"Main"})");
  outbox.Queue(R"({"kind":"event","value":3})");
  const std::string file = PathCombine(dataPath(), FileHitSink::kFileName);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing leaves before the flush";
  outbox.Flush();
  EXPECT_EQ(UnstampedLines(file), (std::vector<std::string>{R"({"kind":"screen","label":"Main"})", R"({"kind":"event","value":3})"}));
  EXPECT_EQ(outbox.Waiting(), 0u);
  outbox.Flush();
  EXPECT_EQ(Lines(file).size(), 2u) << "a flush with nothing waiting writes nothing";
}

// Each line keeps its fields first and adds the time it was made (UTC, to the millisecond), the launch's
// session and an id no other hit of the session has; a new outbox (a new launch) is a new session.
TEST_F(AnalyticsOutboxTest, FileLinesCarryTheirTimeSessionAndId) {
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  DateTime::SetNowForTests(DateTime(2025, 3, 4, 5, 6, 7, 89));
  outbox.Queue(R"({"kind":"event","category":"run","value":1})");
  outbox.Queue(R"({"kind":"event","category":"run","value":2})", DateTime(2024, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc));
  outbox.Queue("[1,2]");
  outbox.Queue("not json");
  outbox.Flush();
  EXPECT_TRUE(log().Contains("not a JSON object is dropped"));

  const std::vector<std::string> lines = Lines(PathCombine(dataPath(), FileHitSink::kFileName));
  ASSERT_EQ(lines.size(), 2u) << "what could carry no stamp is not written";
  const json::Value first = json::Parse(lines[0]);
  const json::Value second = json::Parse(lines[1]);
  std::vector<std::string> keys;
  for (const auto& [key, value] : first.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"kind", "category", "value", "time", "session", "id"}));
  EXPECT_EQ(first["time"], "2025-03-04T05:06:07.089Z");
  EXPECT_EQ(second["time"], "2024-12-31T23:59:59.999Z") << "the time the producer gave";

  const std::string session = first["session"].get<std::string>();
  EXPECT_TRUE(std::regex_match(session, std::regex("[0-9a-f]{32}"))) << session;
  EXPECT_EQ(second["session"], session);
  EXPECT_EQ(session, outbox.SessionId());
  EXPECT_NE(first["id"], second["id"]);
  for (const json::Value& hit : {first, second})
    EXPECT_EQ(hit["id"].get<std::string>().rfind(session + "-", 0), 0u) << hit["id"];

  AnalyticsOutbox nextLaunch;
  EXPECT_NE(nextLaunch.SessionId(), session);
}

TEST_F(AnalyticsOutboxTest, TheFileRollsOverAtItsLimit) {
  const std::string file = PathCombine(dataPath(), "hits.jsonl");
  FileHitSink sink(file, 100);
  const std::string hit(40, 'a');
  // Each hit costs its 40 characters and a newline, so two make 2 * 41 = 82 bytes against the
  // limit of 100.
  ASSERT_TRUE(sink.Send({hit, hit}));  // 82 bytes
  ASSERT_TRUE(sink.Send({"b"}));       // 84: still under
  EXPECT_FALSE(std::filesystem::exists(file + ".1"));
  ASSERT_TRUE(sink.Send({hit}));  // 84 + 41 is past the limit: the old file moves aside first
  EXPECT_EQ(Lines(file + ".1"), (std::vector<std::string>{hit, hit, "b"}));
  EXPECT_EQ(Lines(file), (std::vector<std::string>{hit}));
  // 41 bytes are in the file and the batch adds 3 * 41 = 123, so the roll comes first. The roll is
  // decided once for the batch and not line by line, which is why 123 bytes may stand in a file
  // limited to 100.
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
  // The failed append must leave the hit in the count; a flush that emptied the queue before
  // knowing the result would show 0 here.
  EXPECT_EQ(outbox.Waiting(), 1u);
  EXPECT_TRUE(log().Contains("were not written"));
}

TEST_F(AnalyticsOutboxTest, WaitingHitsAreBounded) {
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  for (std::size_t i = 0; i < AnalyticsOutbox::kMaxWaiting + 5; ++i) outbox.Queue(R"({"n":)" + std::to_string(i) + "}");
  EXPECT_EQ(outbox.Waiting(), AnalyticsOutbox::kMaxWaiting);
  outbox.Flush();
  const auto lines = UnstampedLines(PathCombine(dataPath(), FileHitSink::kFileName));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), R"({"n":5})") << "the oldest went first";
}

// A collector that answers 500 stored nothing: the batch goes again at the next flush with the new hits,
// each hit with the id it had the first time, and every post names the game.
TEST_F(AnalyticsOutboxTest, ABatchAnswered500GoesAgainWithTheSameIds) {
  HitServer server({500});
  WriteFileAtomic(PathCombine(dataPath(), AnalyticsOutbox::kSettingsFileName), R"({"endpoint": ")" + server.Address() + R"("})");
  AnalyticsOutbox& outbox = AnalyticsOutbox::Current();
  auto* http = dynamic_cast<HttpHitSink*>(&outbox.Sink());
  ASSERT_NE(http, nullptr) << "the settings name an address";

  outbox.Queue(R"({"n":1})");
  outbox.Flush();
  ASSERT_TRUE(WaitInRealTime([&] { return http->Attempts() == 1 && !http->Posting(); })) << "the first post";
  EXPECT_FALSE(std::filesystem::exists(PathCombine(dataPath(), FileHitSink::kFileName))) << "no file beside the address";

  outbox.Queue(R"({"n":2})");
  outbox.Flush();
  ASSERT_TRUE(WaitInRealTime([&] { return http->Delivered() == 1 && !http->Posting(); })) << "the retry at the next flush";
  outbox.Flush();
  EXPECT_EQ(http->Kept(), 0u);
  EXPECT_TRUE(log().Contains("the server answered 500")) << "the failure is logged on the main thread";

  const std::vector<HitServer::Post> posts = server.All();
  ASSERT_EQ(posts.size(), 2u) << "nothing left to post after the 2xx";
  const json::Value refused = json::Parse(posts[0].body);
  const json::Value taken = json::Parse(posts[1].body);
  ASSERT_EQ(refused.size(), 1u);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(Unstamped(json::Dump(taken[0])), R"({"n":1})") << "the kept batch first, in one array";
  EXPECT_EQ(Unstamped(json::Dump(taken[1])), R"({"n":2})");
  EXPECT_EQ(taken[0]["id"], refused[0]["id"]) << "a hit posted twice carries one id";
  EXPECT_NE(taken[0]["id"], taken[1]["id"]);
  for (const HitServer::Post& post : posts)
    EXPECT_EQ(post.userAgent, std::string("Brindlefox/") + Application::version()) << "answered " << post.status;
}

// A 4xx other than 408 and 429 will never be accepted: the batch is dropped with one line and never posted
// again, while later hits still go.
TEST_F(AnalyticsOutboxTest, ABatchAnswered400IsDroppedOnce) {
  HitServer server({400});
  HttpHitSink sink(server.Address());
  sink.Send({R"({"n":1})"});
  ASSERT_TRUE(WaitInRealTime([&] { return sink.Attempts() == 1 && !sink.Posting(); }));
  EXPECT_EQ(sink.Kept(), 0u);
  for (int i = 0; i < 3; ++i) sink.Send({});
  sink.Send({R"({"n":2})"});
  ASSERT_TRUE(WaitInRealTime([&] { return sink.Delivered() == 1 && !sink.Posting(); }));
  const std::vector<HitServer::Post> posts = server.All();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(json::Parse(posts[1].body), json::Parse(R"([{"n":2}])"));
  EXPECT_EQ(LinesWith(log(), "the server answered 400: 1 hits dropped"), 1);
}

// A collector that is down gets the batch at dispatches 1, 2, 4, 8, ... (the wait doubling up to its cap),
// and after the last allowed attempt the batch is dropped with one line and never posted again.
TEST_F(AnalyticsOutboxTest, RetriesBackOffInDispatchesAndEnd) {
  HitServer server(std::vector<int>(100, 503));
  HttpHitSink sink(server.Address());
  std::vector<int> postedAt;
  for (int dispatch = 1; dispatch <= 130; ++dispatch) {
    sink.Send(dispatch == 1 ? std::vector<std::string>{"{}"} : std::vector<std::string>{});
    ASSERT_TRUE(WaitInRealTime([&] { return !sink.Posting(); })) << "at dispatch " << dispatch;
    if (static_cast<std::size_t>(server.Posts()) > postedAt.size()) postedAt.push_back(dispatch);
  }
  EXPECT_EQ(postedAt, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 96}));
  EXPECT_EQ(static_cast<int>(postedAt.size()), HttpHitSink::kMaxAttempts);
  EXPECT_EQ(sink.Kept(), 0u);
  EXPECT_EQ(LinesWith(log(), "1 hits dropped after 8 failed posts"), 1);
}

// Which answers mean the hits may be posted again: only those that say the server did not store them, and
// those that leave it unknown (the ids let the collector drop a second copy).
TEST(HttpHitSinkJudgeTest, OnlyAnswersThatStoredNothingOrLeaveItUnknownAreRetried) {
  using Outcome = HttpHitSink::PostOutcome;
  struct Case {
    int status;
    bool requestSent;
    const char* transportError;
    Outcome expected;
  };
  const Case cases[] = {
      {200, true, "", Outcome::Stored},
      {204, true, "", Outcome::Stored},
      {200, true, "the reply is larger than the limit", Outcome::Stored},  // the status line is the answer
      {500, true, "", Outcome::NotStored},
      {503, true, "", Outcome::NotStored},
      {429, true, "", Outcome::NotStored},
      {408, true, "", Outcome::NotStored},
      {400, true, "", Outcome::Refused},
      {404, true, "", Outcome::Refused},
      {413, false, "", Outcome::Refused},  // refused before the body was through
      {301, true, "", Outcome::Refused},
      {0, false, "connection refused", Outcome::NotStored},
      {0, true, "timed out", Outcome::Unknown},
      {0, true, "the reply ended early", Outcome::Unknown},
  };
  for (const Case& c : cases) {
    net::HttpResponse response;
    response.status = c.status;
    response.requestSent = c.requestSent;
    response.transportError = c.transportError;
    EXPECT_EQ(HttpHitSink::Judge(response), c.expected) << "status " << c.status << ", " << c.transportError;
  }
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
  ASSERT_TRUE(WaitInRealTime([&] { return sink.Attempts() == 1 && !sink.Posting(); }));
  sink.Send({});
  ASSERT_TRUE(WaitInRealTime([&] { return sink.Attempts() == 2 && !sink.Posting(); })) << "an empty flush retries what waits";
  EXPECT_EQ(sink.Delivered(), 0u);
  sink.Send({});
  EXPECT_TRUE(log().Contains("no answer")) << "failures are logged by the next send";
}

// A server that drips its answer holds neither the flush nor the sink's end, and the engine's exit cancels
// the post; one that answers 200 and then far too much has taken the hits, which are not posted again.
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
  ASSERT_TRUE(WaitInRealTime([&] { return !taker.Posting(); }));
  EXPECT_EQ(taker.Delivered(), 1u);
  EXPECT_EQ(taker.Kept(), 0u);
  taker.Send({});
  EXPECT_EQ(taker.Attempts(), 1u);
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
  EXPECT_FALSE(HttpHitSink::IsAddress("http://host:99999/collect")) << "a port no socket has";
}

}  // namespace
