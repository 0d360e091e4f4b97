// The social platform on this machine: sign-in as the account's user name, score reports kept in the
// local SQLite leaderboard (ranked, kept across a restart, a damaged file kept aside), and answers that
// reach the caller in a later frame, never inside the call.
#include "engine/services/social/social.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/persist/file_io.h"
#include "engine/services/social/local_leaderboard.h"
#include "engine/testing/engine_fixture.h"

using namespace engine;

namespace {

// Wraps calls whose answers arrive a frame later. The helpers step the engine themselves, so a
// test can treat them as plain functions.
class SocialTest : public EngineFixture {
 protected:
  // The sign-in takes its name from USER. The last argument of setenv overwrites a value already
  // there, so the tests do not depend on who runs them.
  void SetUp() override {
    EngineFixture::SetUp();
    ::setenv("USER", "tester", 1);
  }
  std::string BoardPath() const { return PathCombine(dataPath(), LocalLeaderboard::kFileName); }

  // The callback writes to a local by reference, so the frame must be stepped before returning. No
  // answer after that one frame counts as a failed sign-in.
  bool SignIn() {
    std::optional<bool> answer;
    Social::localUser().Authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "the answer waits for the main-thread phase";
    Step();
    return answer.value_or(false);
  }
  // Returns an empty optional when no answer came within one frame, so comparing with false proves
  // a refusal and not mere silence.
  std::optional<bool> Report(std::int64_t score, const std::string& board = "endless") {
    std::optional<bool> answer;
    Social::ReportScore(score, board, [&](bool ok) { answer = ok; });
    Step();
    return answer;
  }
};

TEST_F(SocialTest, ReportsAreRankedBestFirstAndTheOwnBestIsMarked) {
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(Social::localUser().userName(), "tester");
  {
    // Others' scores, as an earlier account on this machine left them.
    LocalLeaderboard board(BoardPath());
    // The scores run from 100 to 1200. With the extra 700, five scores of 800 or more take ranks 1
    // to 5, the two 700s take 6 and 7, and the player's 650 comes eighth, just above 600.
    for (int i = 1; i <= 12; ++i) board.Report("endless", "other" + std::to_string(i), i * 100);
    board.Report("endless", "other0", 700);  // ties an earlier 700: the earlier one ranks first
    // A far higher score on another board, which would take first place if the boards were not
    // kept apart.
    board.Report("weekly", "other1", 99999);
  }
  EXPECT_EQ(Report(650), true);
  EXPECT_EQ(Report(40), true);

  std::vector<LeaderboardScore> loaded;
  Social::LoadScores("endless", [&](std::vector<LeaderboardScore> scores) { loaded = std::move(scores); });
  Step();
  ASSERT_EQ(loaded.size(), 10u) << "the best ten, whatever the table holds";
  EXPECT_EQ(loaded[0].player, "other12");
  EXPECT_EQ(loaded[0].value, 1200);
  EXPECT_EQ(loaded[5].player, "other7") << "700 came first from other7";
  EXPECT_EQ(loaded[6].player, "other0");
  EXPECT_EQ(loaded[7].player, "tester");
  EXPECT_EQ(loaded[7].rank, 8);
  EXPECT_EQ(loaded[8].player, "other6");

  Social::ShowLeaderboardUI("endless");
  const auto& shown = Social::ShownLeaderboard();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->ownRank, 8) << "the player's best of 650, not the 40";
  EXPECT_EQ(shown->best[7].value, 650);
  Social::CloseLeaderboardUI();
  EXPECT_FALSE(Social::ShownLeaderboard().has_value());
}

TEST_F(SocialTest, AnOwnBestBelowTheTenIsShownApartWithItsRank) {
  ASSERT_TRUE(SignIn());
  {
    LocalLeaderboard board(BoardPath());
    // One name fills eleven rows, 1000 to 1010, so ranks count scores and not players. The
    // player's 5 is therefore twelfth and outside the ten.
    for (int i = 0; i < 11; ++i) board.Report("endless", "other", 1000 + i);
  }
  EXPECT_EQ(Report(5), true);
  Social::ShowLeaderboardUI("endless");
  const auto& shown = Social::ShownLeaderboard();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->best.size(), 10u);
  // A rank of 0 means the player is not in the list of ten; the real rank travels in ownBest.
  EXPECT_EQ(shown->ownRank, 0);
  ASSERT_TRUE(shown->ownBest.has_value());
  EXPECT_EQ(shown->ownBest->rank, 12);
  EXPECT_EQ(shown->ownBest->value, 5);
}

TEST_F(SocialTest, ScoresOutliveTheProcess) {
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(Report(321), true);
  // A later process opens the same file.
  LocalLeaderboard reopened(BoardPath());
  const std::vector<LeaderboardScore> best = reopened.Best("endless", 10);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].player, "tester");
  EXPECT_EQ(best[0].value, 321);
  DateTime when;
  // The time of the report varies from run to run, so only the form of the stored date is checked.
  EXPECT_TRUE(DateTime::TryParseExact(best[0].date, "u", when)) << best[0].date;
}

TEST_F(SocialTest, ADamagedLeaderboardIsKeptAsideAndANewOneMade) {
  const std::string garbage = "this is no database, only a file of the same name\n";
  // The damaged file must be in place before the sign-in, which is when it is found and moved
  // aside.
  WriteFileAtomic(BoardPath(), garbage);
  ASSERT_TRUE(SignIn()) << "a damaged file does not stop the sign-in";
  ASSERT_EQ(KeptAside().size(), 1u);
  EXPECT_EQ(ReadFileBytes(KeptAside()[0]).value_or(""), garbage) << "the old bytes are kept as they were";
  EXPECT_EQ(Report(77), true);
  EXPECT_EQ(LocalLeaderboard(BoardPath()).Best("endless", 10).size(), 1u);
}

TEST_F(SocialTest, AReportThatCannotBeStoredAnswersFalse) {
  ASSERT_TRUE(SignIn());
  // Another writer holds the file: the report's transaction cannot begin.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(BoardPath().c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes SQLite's lock at once, without waiting for a write. The sign-in comes
  // earlier so that only the report meets the lock.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(Report(500), false);
  EXPECT_TRUE(log().Contains("the score was not stored"));
  // The rollback gives up the lock; without it the second report could not be relied on to
  // succeed.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Report(500), true) << "the next report goes through";
}

TEST_F(SocialTest, NobodySignedInReportsNothingAndShowsNoScreen) {
  // The refusal still arrives as an answer in the next frame, and no database file may be created
  // on the way.
  EXPECT_EQ(Report(10), false);
  Social::ShowLeaderboardUI("endless");
  EXPECT_FALSE(Social::ShownLeaderboard().has_value());
  EXPECT_FALSE(std::filesystem::exists(BoardPath()));
}

TEST_F(SocialTest, AchievementsLoadAsAnEmptySet) {
  // The optional tells an empty set that was delivered from a callback that never ran.
  std::optional<std::vector<std::string>> got;
  Social::LoadAchievements([&](std::vector<std::string> a) { got = std::move(a); });
  Step();
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->empty());
}

// Letters, digits, dots, hyphens and underscores stay, and the rest is dropped byte by byte: the
// two UTF-8 bytes of the accented letter both go. Forty digits are cut to 32.
TEST(SocialNames, AccountNamesAreSanitized) {
  const struct {
    const char* raw;
    const char* name;
  } cases[] = {
      {"alice", "alice"},
      {"bob.smith-2_x", "bob.smith-2_x"},
      {"eve'; DROP TABLE scores;--", "eveDROPTABLEscores--"},
      {"ni\xc3\xb1o\n", "nio"},
      {"0123456789012345678901234567890123456789", "01234567890123456789012345678901"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Social::SanitizedUserName(c.raw), c.name) << "for " << c.raw;
}

}  // namespace
