// The social platform on this machine: sign-in as the account's user name, score reports kept in the
// local SQLite leaderboard (ranked, kept across a restart, a damaged file kept aside), and answers that
// reach the caller in a later frame, never inside the call.
#include "engine/services/social/social.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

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

// Runs the social calls and the SQLite leaderboard beneath them against one file in the fixture's
// data folder. Sign-in and reports go through Social and are answered in the Step() that follows.
// Meanwhile the tests open a LocalLeaderboard or a plain sqlite3 connection on the same path to
// seed rows, hold locks or read back what was stored. That file is the shared state, so a test
// that loops over cases empties the folder at the start of each round. Signing in comes before
// reporting: without it a report answers false and no file appears.
class SocialTest : public EngineFixture {
 protected:
  void SetUp() override {
    // The last argument of setenv below replaces a USER that is already set, so the expected name
    // does not depend on who runs the tests.
    EngineFixture::SetUp();
    ::setenv("USER", "tester", 1);
  }
  std::string BoardPath() const { return PathCombine(dataPath(), LocalLeaderboard::kFileName); }

  // The callback writes to a local by reference, so the answer has to arrive within the one Step()
  // here. No answer at all counts as a failed sign-in.
  bool SignIn() {
    std::optional<bool> answer;
    Social::localUser().Authenticate([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "the answer waits for the main-thread phase";
    Step();
    return answer.value_or(false);
  }
  // The optional is handed back as it is, so a test expecting false also fails when no answer came
  // within one frame.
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
    // Scores go in lowest first, 100 up to 1200, so a list in insertion order would not pass.
    for (int i = 1; i <= 12; ++i) board.Report("endless", "other" + std::to_string(i), i * 100);
    board.Report("endless", "other0", 700);  // ties an earlier 700: the earlier one ranks first
    // Higher than any endless score: it would head the list if the boards were not kept apart.
    board.Report("weekly", "other1", 99999);
  }
  EXPECT_EQ(Report(650), true);
  // A later, worse report: it must not displace the 650 as the player's best.
  EXPECT_EQ(Report(40), true);

  std::vector<LeaderboardScore> loaded;
  Social::LoadScores("endless", [&](std::vector<LeaderboardScore> scores) { loaded = std::move(scores); });
  Step();
  // Fifteen endless rows are stored by now: twelve seeded, the tie and the player's two.
  ASSERT_EQ(loaded.size(), 10u) << "the best ten, whatever the table holds";
  EXPECT_EQ(loaded[0].player, "other12");
  EXPECT_EQ(loaded[0].value, 1200);
  EXPECT_EQ(loaded[5].player, "other7") << "700 came first from other7";
  EXPECT_EQ(loaded[6].player, "other0");
  EXPECT_EQ(loaded[7].player, "tester");
  // Seven scores lie above 650: 1200, 1100, 1000, 900, 800 and 700 twice. Equal scores each take a
  // place, otherwise the rank would be 7.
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
    // One player may fill several places. The values run from 1000 to 1010, so the ten best end at
    // 1001, 1000 is eleventh and the player's 5 is twelfth.
    for (int i = 0; i < 11; ++i) board.Report("endless", "other", 1000 + i);
  }
  EXPECT_EQ(Report(5), true);
  Social::ShowLeaderboardUI("endless");
  const auto& shown = Social::ShownLeaderboard();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->best.size(), 10u);
  // Zero means the player is not among the listed ten; ownBest then carries the score with its
  // true rank.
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
  // The date is stored as text, so only parsing it with the exact pattern shows that it has the
  // agreed form.
  EXPECT_TRUE(DateTime::TryParseExact(best[0].date, "u", when)) << best[0].date;
}

TEST_F(SocialTest, ADamagedLeaderboardIsKeptAsideAndANewOneMade) {
  const std::string garbage = "this is no database, only a file of the same name\n";
  // Written before the sign-in, because the sign-in already opens the board: the file is aside
  // before any score is reported.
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
  // Holds the write lock until the ROLLBACK below, so the report in between cannot start its own
  // write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(Report(500), false);
  EXPECT_TRUE(log().Contains("the score was not stored"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // No new sign-in is needed: one refused report does not spoil the session.
  EXPECT_EQ(Report(500), true) << "the next report goes through";
}

// Another program's connection to the file, as the player's SQLite browser or a backup holds it.
class OtherConnection {
 public:
  // SQLite opens lazily: this succeeds even while another connection holds the lock, and the first
  // statement that writes creates a missing file, which the schema test uses.
  explicit OtherConnection(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  ~OtherConnection() { sqlite3_close(db_); }
  // A copy would close the same handle a second time.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // sqlite3_exec runs all statements in a string separated by semicolons, so one call can create
  // two tables.
  void Run(const std::string& sql) { EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  // The first column of the first row.
  std::string Ask(const std::string& sql) {
    std::string answer;
    // SQLite takes a plain function pointer, so the lambda captures nothing and reaches the answer
    // through the void pointer. Returning anything but 0 would abort the query.
    sqlite3_exec(db_, sql.c_str(), [](void* out, int, char** values, char**) {
      // SQL NULL arrives as a null pointer, which must not be assigned to a string; the answer
      // then stays empty.
      if (values[0] != nullptr) *static_cast<std::string*>(out) = values[0];
      return 0;
    }, &answer, nullptr);
    return answer;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(SocialTest, AReaderOfTheBoardNeverBlocksAReport) {
  ASSERT_TRUE(SignIn());
  ASSERT_EQ(Report(10), true);
  OtherConnection reader(BoardPath());
  // WAL mode is recorded in the file, so a foreign connection sees it too. It is what lets a
  // writer commit beside an open reader.
  EXPECT_EQ(reader.Ask("PRAGMA journal_mode"), "wal");
  reader.Run("BEGIN");
  // A plain BEGIN takes no snapshot; this first read does. Without it the reader would see 2 rows
  // after the next report.
  EXPECT_EQ(reader.Ask("SELECT COUNT(*) FROM scores"), "1");
  EXPECT_EQ(Report(20), true) << "stored while the reader's transaction is open";
  EXPECT_EQ(reader.Ask("SELECT COUNT(*) FROM scores"), "1") << "the reader keeps its view";
  reader.Run("COMMIT");
  EXPECT_EQ(reader.Ask("SELECT COUNT(*) FROM scores"), "2");
}

// A file another connection holds exclusively is busy, not damaged: it stays, and the score goes later.
TEST_F(SocialTest, ABoardHeldExclusivelyIsKeptAndTheScoreGoesWhenItIsFree) {
  // The lock differs by journal: with DELETE it shuts out readers as well, with WAL only other
  // writers.
  for (const char* journal : {"DELETE", "WAL"}) {
    SCOPED_TRACE(journal);
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    {
      // The scope closes this connection first, since SQLite cannot leave WAL mode while another
      // connection has the file open.
      LocalLeaderboard earlier(BoardPath());
      earlier.Report("endless", "other", 300);
    }
    OtherConnection holder(BoardPath());
    // Must precede BEGIN: the switch into or out of WAL is not possible inside a transaction.
    holder.Run(std::string("PRAGMA journal_mode = ") + journal);
    holder.Run("BEGIN EXCLUSIVE");
    // Never committed: the ROLLBACK drops it, which is why two rows are counted at the end and not
    // three.
    holder.Run("INSERT INTO scores (board, player, value, date) VALUES ('endless', 'holder', 1, 'x')");
    {
      LocalLeaderboard board(BoardPath());
      // Constructing the board on a locked file does not throw; the report does, and the same
      // object works once the lock is gone.
      EXPECT_THROW(board.Report("endless", "tester", 500), SqliteBusyException);
      EXPECT_TRUE(KeptAside().empty()) << "the good file is kept where it is";
      holder.Run("ROLLBACK");
      board.Report("endless", "tester", 500);
      const auto best = board.Best("endless", 10);
      ASSERT_EQ(best.size(), 2u);
      EXPECT_EQ(best[0].value, 500);
      EXPECT_EQ(best[1].player, "other") << "the earlier score survived";
    }
  }
}

TEST_F(SocialTest, TheSignInWaitsOutABusyBoardAndTheReportAfterItLands) {
  { LocalLeaderboard(BoardPath()).Report("endless", "other", 300); }
  OtherConnection holder(BoardPath());
  // In this mode the exclusive lock blocks reading too, so the sign-in cannot even look at the
  // board.
  holder.Run("PRAGMA journal_mode = DELETE");
  holder.Run("BEGIN EXCLUSIVE");
  ASSERT_TRUE(SignIn()) << "a busy board does not stop the sign-in";
  EXPECT_EQ(Report(500), false) << "the score is kept for the next report";
  holder.Run("COMMIT");
  EXPECT_EQ(Report(500), true);
  EXPECT_TRUE(KeptAside().empty());
  // One 300 and one 500: the refused report and its repeat leave a single row between them.
  EXPECT_EQ(LocalLeaderboard(BoardPath()).Best("endless", 10).size(), 2u);
}

// A database of another program (or another shape of ours) would refuse every report: it is kept aside
// like a damaged one. One that also holds a table of the player's own stays.
TEST_F(SocialTest, ABoardOfAnotherSchemaIsKeptAsideAndANewOneMade) {
  // In order: other columns, the right column names with other types, no scores table at all, and
  // the right table beside a foreign one. Only the last file stays in place.
  const struct {
    const char* schema;
    bool keptAside;
  } cases[] = {
      {"CREATE TABLE scores (name TEXT, points INTEGER)", true},
      {"CREATE TABLE scores (id INTEGER PRIMARY KEY, board TEXT, player TEXT, value TEXT, date TEXT)", true},
      {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)", true},
      {"CREATE TABLE scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL, "
       "date TEXT NOT NULL); CREATE TABLE notes (text TEXT)",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.schema);
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    SetKeepAsideTimeForTests(std::nullopt);
    { OtherConnection(BoardPath()).Run(c.schema); }
    LocalLeaderboard board(BoardPath());
    // Checked before any report: the constructor alone judges the schema and moves the file.
    EXPECT_EQ(KeptAside().size(), c.keptAside ? 1u : 0u);
    board.Report("endless", "tester", 42);
    EXPECT_EQ(board.Best("endless", 10).size(), 1u);
    if (c.keptAside) {
      EXPECT_NE(OtherConnection(KeptAside()[0]).Ask("SELECT sql FROM sqlite_master"), "") << "kept whole";
    }
  }
}

// A link planted where the board or its log and index should be is kept aside, never written through.
TEST_F(SocialTest, LinksWhereTheBoardsFilesShouldBeAreNeverFollowed) {
  // The empty suffix is the board itself; SQLite forms the other names by adding these endings to
  // the database path.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    SCOPED_TRACE(suffix);
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    SetKeepAsideTimeForTests(std::nullopt);
    const std::string target = PathCombine(dataPath(), "elsewhere");
    WriteFileAtomic(target, "someone else's file");
    ASSERT_EQ(::symlink(target.c_str(), (BoardPath() + suffix).c_str()), 0);
    {
      LocalLeaderboard board(BoardPath());
      board.Report("endless", "tester", 42);
      EXPECT_EQ(board.Best("endless", 10).size(), 1u);
    }
    // Read after the board's scope has closed, so writes made on closing would show here as well.
    EXPECT_EQ(ReadFileBytes(target).value_or(""), "someone else's file");
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_symlink(KeptAside()[0])) << "the link itself was moved";
    EXPECT_TRUE(std::filesystem::is_regular_file(BoardPath()));
  }
}

TEST_F(SocialTest, NobodySignedInReportsNothingAndShowsNoScreen) {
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
  // Letters, digits, dot, hyphen and underscore stay. Quotes, spaces, semicolons, line ends and
  // both bytes of a non-ASCII letter are dropped, and 40 digits are cut to 32.
  for (const auto& c : cases) EXPECT_EQ(Social::SanitizedUserName(c.raw), c.name) << "for " << c.raw;
}

}  // namespace
