/*
 * Presses debug keys in a running scene and checks which cloud requests reach a loopback backend
 * and which log lines the replies leave. The setup scripts the backend's replies before it adds
 * the component, and the tests step frames until a reply shows in the log or a request arrives.
 * The key tests switch on a static flag first, since without it a press sends nothing.
 */
#include "services/cloud/cloud_debug_hotkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloud_fixture.h"
#include "core/services/service_singleton.h"
#include "engine/object/game_object.h"
#include "services/cloud/cloud_backend_manager.h"

namespace {

class CloudDebugHotkeysTest : public CloudFixture {
 protected:
  void SetUp() override {
    // The order matters: UseBackend creates the backend that the calls below fill, and it writes
    // the settings file into the data folder.
    CloudFixture::SetUp();
    UseBackend();
    backend->SetFunction("ListEntries", {200, R"([{"id":"a","value":1,"note":"n"}])", {}, false});
    backend->SetFunction("GetEntry", {200, R"({"id":"test-entry-1","value":3,"note":"x"})", {}, false});
    backend->SetFunction("SubmitValue", {200, R"({"value":250})", {}, false});
    backend->SetObject("brindlefox-bucket/cloud_file.json", {200, R"({"content":"hello"})", {}, false});
    engine::GameObject::Create("Cloud Keys")->AddComponent<CloudDebugHotkeys>();
  }

  // Joins path and body with a space, in order of arrival. The path prefix leaves out the stored
  // file's request, so P adds nothing to this list.
  std::vector<std::string> FunctionCalls() {
    std::vector<std::string> calls;
    for (const auto& a : backend->ArrivalsAt("/2015-03-31/functions/")) calls.push_back(a.path + " " + a.body);
    return calls;
  }

  // Holds the key down for one frame and releases it for another, so that each press starts from a
  // key that is up.
  void Press(engine::KeyCode key) {
    input().KeyDown(key);
    Step();
    input().KeyUp(key);
    Step();
  }
};

TEST_F(CloudDebugHotkeysTest, KeysDoNothingWithoutTheDeveloperOption) {
  for (engine::KeyCode key : {engine::KeyCode::A, engine::KeyCode::Z, engine::KeyCode::E, engine::KeyCode::P})
    Press(key);
  StepAFew();
  EXPECT_TRUE(backend->Arrivals().empty());
  EXPECT_FALSE(ServiceSingleton<CloudBackendManager>::HasInstance()) << "no key, no service";
}

TEST_F(CloudDebugHotkeysTest, EachKeyFiresItsCallAndTheFirstFourLogTheirReplies) {
  CloudDebugHotkeys::developerKeys = true;
  // Each press waits for its result before the next one, which fixes the order compared below.
  Press(engine::KeyCode::A);
  ASSERT_TRUE(StepUntil([&] { return log().Contains("entry: a | 1 | n"); }));
  Press(engine::KeyCode::Z);
  ASSERT_TRUE(StepUntil([&] { return log().Contains("got entry: test-entry-1 | 3 | x"); }));
  Press(engine::KeyCode::E);
  ASSERT_TRUE(StepUntil([&] { return log().Contains("value now 250"); }));
  Press(engine::KeyCode::P);
  ASSERT_TRUE(StepUntil([&] { return log().Contains("file: hello"); }));
  const std::size_t linesBefore = log().Lines().size();
  Press(engine::KeyCode::S);
  // A, Z and E made three function calls, so S brings the fourth and D the fifth.
  ASSERT_TRUE(StepUntil([&] { return FunctionCalls().size() == 4; }));
  Press(engine::KeyCode::D);
  ASSERT_TRUE(StepUntil([&] { return FunctionCalls().size() == 5; }));
  // Gives replies to S and D a few frames to show up in the log before it is searched.
  StepAFew();
  const std::vector<std::string> expected = {
      "/2015-03-31/functions/ListEntries/invocations {}",
      R"(/2015-03-31/functions/GetEntry/invocations {"id":"test-entry-1"})",
      R"(/2015-03-31/functions/SubmitValue/invocations {"id":"test-entry-1","value":250})",
      R"(/2015-03-31/functions/GetEntry/invocations {"id":"test-entry-2"})",
      R"(/2015-03-31/functions/SubmitValue/invocations {"id":"test-entry-2","value":250})",
  };
  EXPECT_EQ(FunctionCalls(), expected);
  for (std::size_t i = linesBefore; i < log().Lines().size(); ++i)
    EXPECT_EQ(log().Lines()[i].text.find("[Cloud keys]"), std::string::npos)
        << "S and D read no reply: " << log().Lines()[i].text;
}

// The stored file comes from outside: the log keeps a short start of it and its length, never all of it.
TEST_F(CloudDebugHotkeysTest, ALargeStoredFileIsLoggedAsItsStartAndLength) {
  CloudDebugHotkeys::developerKeys = true;
  backend->SetObject("brindlefox-bucket/cloud_file.json", {200, R"({"content":")" + std::string(100000, 'z') + R"("})", {}, false});
  Press(engine::KeyCode::P);
  ASSERT_TRUE(StepUntil([&] { return log().Contains("file: zzz"); }));
  for (const auto& line : log().Lines()) {
    if (line.text.find("file: zzz") == std::string::npos) continue;
    // The limit covers the whole line, prefix and length note included, against a content of
    // 100000 characters.
    EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 400);
    EXPECT_NE(line.text.find("(100000 bytes)"), std::string::npos) << line.text.substr(0, 400);
  }
}

}  // namespace
