/*
 * Drives the cloud API's list, get and submit calls from request to parsed reply, against a
 * backend that each test scripts. A test writes settings through UseBackend, scripts a function's
 * answer, makes the call through AwaitOne and then reads what the backend recorded. AwaitOne also
 * checks that the completion comes after the asking call has returned, and exactly once. Failures
 * of transport, identity, function and content are all expected back as an error inside the
 * ordinary reply type.
 */
#include "services/cloud/cloud_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud_fixture.h"
#include "engine/net/cloud_dispatcher.h"

namespace {

using Done = std::function<void(const EntryReply&)>;

class CloudApiTest : public CloudFixture {
 protected:
  // The inner lambda can capture id by reference because AwaitOne makes the call before it
  // returns. The text in what only labels failed checks, which helps when a loop runs many cases.
  EntryReply GetEntry(const std::string& id, const std::string& what = {}) {
    return AwaitOne<EntryReply>([&](Done done) { CloudApi::Instance()->GetEntry(id, done); }, what);
  }
  SubmitValueReply Submit(const std::string& id, int value) {
    return AwaitOne<SubmitValueReply>(
        [&](std::function<void(const SubmitValueReply&)> done) { CloudApi::Instance()->SubmitValue(id, value, done); });
  }
};

TEST_F(CloudApiTest, GetEntrySendsTheIdSignedAndReadsTheReply) {
  UseBackend();
  backend->SetFunction("GetEntry", {200, R"({"error":"","id":"abc","value":3,"note":"x"})", {}, false});
  const EntryReply reply = GetEntry("abc");
  EXPECT_FALSE(reply.HasError()) << reply.error;
  EXPECT_EQ(reply.id, "abc");
  EXPECT_EQ(reply.value, 3);
  EXPECT_EQ(reply.note, "x");

  const auto calls = backend->ArrivalsAt("/2015-03-31/functions/GetEntry/invocations");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].body, R"({"id":"abc"})");
  EXPECT_TRUE(calls[0].signatureOk);
  EXPECT_EQ(calls[0].token, LoopbackBackend::SessionToken);
  const auto identity = backend->ArrivalsAt("/");
  // ArrivalsAt matches by prefix, so "/" returns all the arrivals in order: two identity calls and
  // one function call.
  ASSERT_EQ(identity.size(), 3u) << "GetId, then GetCredentialsForIdentity, then the function";
  EXPECT_EQ(identity[0].target, "AWSCognitoIdentityService.GetId");
  EXPECT_EQ(identity[0].body, R"({"IdentityPoolId":"eu-west-1:pool"})");
  EXPECT_EQ(identity[1].target, "AWSCognitoIdentityService.GetCredentialsForIdentity");
  EXPECT_EQ(identity[1].body, R"({"IdentityId":"eu-west-1:loopback-identity"})");
}

TEST_F(CloudApiTest, SubmitValueSendsIdThenValueAndKeysAreFetchedOnce) {
  UseBackend();
  backend->SetFunction("SubmitValue", {200, R"({"error":"","value":251})", {}, false});
  Submit("abc", 250);
  // The scripted 251 differs from the 250 sent, so the value can only have come from the reply.
  EXPECT_EQ(Submit("def", 250).value, 251);
  const auto calls = backend->ArrivalsAt("/2015-03-31/functions/SubmitValue/invocations");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].body, R"({"id":"abc","value":250})");
  // Two identity calls and two submits make 4 arrivals; fetching the keys again for the second
  // submit would make 6.
  EXPECT_EQ(backend->ArrivalsAt("/").size(), 4u) << "the keys are kept: one GetId and one credentials call";
  // By now the client has received the keys and signed two requests with them, so a log line that
  // leaked either value would be here.
  for (const engine::LogLine& line : log().Lines()) {
    EXPECT_EQ(line.text.find(LoopbackBackend::SecretKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(LoopbackBackend::SessionToken), std::string::npos) << line.text;
  }
}

TEST_F(CloudApiTest, EveryFailureOfGetEntryReachesDoneOnceAsAnError) {
  struct Case {
    const char* name;
    LoopbackBackend::Answer answer;
    const char* errorFragment;
  };
  // The UTF-8 case sends the bytes C3 28: C3 opens a two-byte sequence, but 28 is a plain bracket
  // and cannot continue it. The last case has status 200, so the failure has to be found in the
  // header or the body, not in the status.
  const std::vector<Case> cases = {
      {"backend error object", {200, R"({"error":"no such id"})", {}, false}, "no such id"},
      {"not JSON", {200, "<html>busy</html>", {}, false}, "not a JSON object"},
      {"invalid UTF-8", {200, "{\"error\":\"\",\"note\":\"\xC3\x28\"}", {}, false}, "not a JSON object"},
      {"missing function", {404, R"({"Type":"User","message":"Function not found"})", {}, false}, "Function not found"},
      {"function failed", {200, R"({"errorMessage":"division by zero"})", {{"X-Amz-Function-Error", "Unhandled"}}, false},
       "division by zero"},
  };
  UseBackend();
  for (const Case& c : cases) {
    backend->SetFunction("GetEntry", c.answer);
    const EntryReply reply = GetEntry("abc", c.name);
    EXPECT_TRUE(reply.HasError()) << c.name;
    EXPECT_NE(reply.error.find(c.errorFragment), std::string::npos) << c.name << ": " << reply.error;
    EXPECT_EQ(reply.id, "") << c.name;
    EXPECT_EQ(reply.value, 0) << c.name;
  }
}

TEST_F(CloudApiTest, ListRepliesAreArraysAndAnythingElseIsAnError) {
  struct Case {
    const char* name;
    const char* body;
    bool error;
    std::vector<std::string> ids;
  };
  // The ids run b then a, so a client that sorted the entries would fail. An object that holds its
  // entries under a name is still an error, because the array must be the top level, and a
  // truncated array must not yield the entries read before the cut.
  const std::vector<Case> cases = {
      {"empty array", "[]", false, {}},
      {"two entries in order", R"([{"id":"b","value":2,"note":"n"},{"id":"a","value":1}])", false, {"b", "a"}},
      {"backend error object", R"({"error":"table missing"})", true, {}},
      {"object without error", R"({"entries":[{"id":"a"}]})", true, {}},
      {"not JSON", "Internal Server Error", true, {}},
      {"truncated array", R"([{"id":"a")", true, {}},
  };
  UseBackend();
  for (const Case& c : cases) {
    backend->SetFunction("ListEntries", {200, c.body, {}, false});
    const EntryListReply reply = AwaitOne<EntryListReply>(
        [](std::function<void(const EntryListReply&)> done) { CloudApi::Instance()->GetEntries(done); }, c.name);
    EXPECT_EQ(reply.HasError(), c.error) << c.name << ": " << reply.error;
    std::vector<std::string> ids;
    for (const EntryReply& e : reply.entries) ids.push_back(e.id);
    EXPECT_EQ(ids, c.ids) << c.name;
  }
  // The list call takes no input, but it still sends an empty JSON object rather than an empty
  // body.
  EXPECT_EQ(backend->ArrivalsAt("/2015-03-31/functions/ListEntries/invocations").front().body, "{}");
}

TEST_F(CloudApiTest, TransportFailuresAreErrors) {
  // Nothing listens on port 1 of the loopback address: the connection is refused.
  UseBackend(10.0, "http://127.0.0.1:1");
  // Given a url, UseBackend starts no server, so backend is null in this test and must not be
  // used.
  const EntryReply refused = GetEntry("abc", "refused");
  EXPECT_TRUE(refused.HasError());
  EXPECT_NE(refused.error.find("unreachable"), std::string::npos) << refused.error;
}

TEST_F(CloudApiTest, AnAnswerSlowerThanTheTimeoutIsAnError) {
  UseBackend(0.3);
  // The last field holds the answer until the backend stops, so the 0.3-second timeout is what
  // ends this call, long before StepUntil's 30-second limit.
  backend->SetFunction("GetEntry", {200, R"({"id":"late"})", {}, true});
  const EntryReply reply = GetEntry("abc", "timed out");
  EXPECT_TRUE(reply.HasError());
  EXPECT_EQ(reply.id, "");
}

TEST_F(CloudApiTest, RefusedIdentityPoolIsAnError) {
  UseBackend();
  backend->SetGetId({400, R"({"__type":"ResourceNotFoundException","message":"IdentityPool not found"})", {}, false});
  const SubmitValueReply reply = Submit("abc", 250);
  EXPECT_NE(reply.error.find("ResourceNotFoundException"), std::string::npos) << reply.error;
  // The prefix covers every function, not just SubmitValue: a refusal at the first identity call
  // has to end the chain there.
  EXPECT_TRUE(backend->ArrivalsAt("/2015-03-31/").empty()) << "no function is called without keys";
}

TEST_F(CloudApiTest, WithoutSettingsEveryCallSaysTheBackendIsNotConfigured) {
  // Braced initialisers are evaluated left to right, so each call is answered before the next one
  // starts.
  const std::vector<std::string> errors = {
      AwaitOne<EntryListReply>([](std::function<void(const EntryListReply&)> d) { CloudApi::Instance()->GetEntries(d); })
          .error,
      GetEntry("abc").error,
      Submit("abc", 250).error,
  };
  for (const std::string& error : errors) EXPECT_NE(error.find("not configured"), std::string::npos) << error;
  // An absent done is allowed.
  CloudApi::Instance()->GetEntry("abc", nullptr);
  // With no done there is no reply to wait for, so the dispatcher's pending count shows when the
  // call is over.
  ASSERT_TRUE(StepUntil([] { return engine::net::CloudDispatcher::Pending() == 0; }));
}

}  // namespace
