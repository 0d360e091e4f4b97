// The social platform manager: signs in when it starts and logs what loaded, stays across scene loads,
// has no guard against a second manager, and says an empty leaderboard as an error; its leaderboard
// screen opens only when signed in.
#include "services/social/social_platform_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/game_fixture.h"
#include "core/constants/game_constants.h"
#include "engine/persist/file_io.h"
#include "engine/services/social/local_leaderboard.h"

using namespace engine;

namespace {

// Runs the manager against a leaderboard file under dataPath(), which each test leaves absent,
// fills with scores or blocks before the manager is made. Sign-in and loading finish in later
// frames, so the tests wait for a state or a log line, for at most a second, before they check the
// rest. USER is fixed so that the signed-in name is known.
class SocialPlatformManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ::setenv("USER", "tester", 1);
  }
};

TEST_F(SocialPlatformManagerTest, SignsInAtStartAndLogsWhatLoaded) {
  {
    // The inner block destroys this board before the manager is created, so the scores have to
    // reach it through the file.
    LocalLeaderboard board(PathCombine(dataPath(), LocalLeaderboard::kFileName));
    board.Report(GameConstants::leaderboardId, "someone", 10);
    // The player's 20 beats the other 10, which gives the ownRank of 1 expected below.
    board.Report(GameConstants::leaderboardId, "tester", 20);
  }
  auto manager = GameObject::Create("Social")->AddComponent<SocialPlatformManager>();
  EXPECT_FALSE(SocialPlatformManager::IsAuthenticated());
  ASSERT_TRUE(RunUntil([] { return SocialPlatformManager::IsAuthenticated(); }, 1.0f));
  ASSERT_TRUE(RunUntil([&] { return log().Contains("got 2 scores"); }, 1.0f));
  EXPECT_TRUE(log().Contains("signed in as tester"));
  EXPECT_TRUE(log().Contains("no achievements"));

  manager->ShowPlatformUI();
  const auto& shown = Social::ShownLeaderboard();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->board, GameConstants::leaderboardId);
  EXPECT_EQ(shown->ownRank, 1);
}

TEST_F(SocialPlatformManagerTest, AnEmptyLeaderboardIsSaidAsAnErrorLine) {
  GameObject::Create("Social")->AddComponent<SocialPlatformManager>();
  // Waits for the text at any level, so a line logged at the wrong level fails the next check
  // instead of timing out here.
  ASSERT_TRUE(RunUntil([&] { return log().Contains("no scores arrived"); }, 1.0f));
  EXPECT_TRUE(log().Contains("no scores arrived", LogLevel::Error));
}

TEST_F(SocialPlatformManagerTest, EveryManagerSignsInAndStaysAcrossLoads) {
  auto scene = [] { GameObject::Create("Social")->AddComponent<SocialPlatformManager>(); };
  RegisterScene("one", scene);
  RegisterScene("two", scene);
  LoadSceneNow("one");
  ASSERT_TRUE(RunUntil([&] { return log().Contains("signed in as"); }, 1.0f));
  LoadSceneNow("two");
  // A fixed run, since the first manager's line is already in the log and a wait for that text
  // would end at once.
  RunFor(0.5f);
  EXPECT_EQ(Object::FindObjectsOfType<SocialPlatformManager>().size(), 2u) << "the first kept, the second beside it";
  int signIns = 0;
  for (const LogLine& line : log().Lines()) signIns += line.text.find("signed in as") != std::string::npos;
  EXPECT_EQ(signIns, 2) << "each manager signs in as it starts";
}

TEST_F(SocialPlatformManagerTest, ASignInThatFailsLeavesThePlayerSignedOut) {
  // A folder where the leaderboard file should be: no leaderboard can be had.
  std::filesystem::create_directories(PathCombine(dataPath(), LocalLeaderboard::kFileName));
  GameObject::Create("Social")->AddComponent<SocialPlatformManager>();
  // The player also counts as signed out before any attempt, so the failure must be logged before
  // the next check means anything.
  ASSERT_TRUE(RunUntil([&] { return log().Contains("sign-in failed"); }, 1.0f));
  EXPECT_FALSE(SocialPlatformManager::IsAuthenticated());
}

}  // namespace
