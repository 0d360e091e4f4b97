// The social platform's leaderboard screen in the front end: the view carries it while it is open, the
// terminal draws the best ten with the player's own best marked (or below them), and its keys close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "app/game_host.h"
#include "app/menu_driver.h"
#include "app/terminal_front_end.h"
#include "app/view_builder.h"
#include "engine/persist/file_io.h"
#include "engine/services/social/local_leaderboard.h"
#include "engine/services/social/social.h"

using namespace engine;

namespace {

// The tests count the rows named tester as the player's own, the name put in USER before the local
// user signs in.
class LeaderboardScreen : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ::setenv("USER", "tester", 1);
    Social::localUser().Authenticate({});
    Step();
  }
  // Fills the score file under dataPath() through a board object that is gone when the helper
  // returns, so call it before the leaderboard is shown. A player may appear twice, and both
  // scores are kept.
  void Scores(const std::vector<std::pair<std::string, int>>& scores) {
    LocalLeaderboard board(PathCombine(dataPath(), LocalLeaderboard::kFileName));
    for (const auto& [player, value] : scores) board.Report("board", player, value);
  }
  // Looks for the fragment anywhere in a line, so the spaces inside a fragment count.
  static bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
  }
};

TEST_F(LeaderboardScreen, TheOwnBestIsMarkedAmongTheTen) {
  // The ranks are 300, 200, 100 and 50, so tester holds ranks 2 and 4: both rows are listed, but
  // only the 200 is marked.
  Scores({{"ann", 300}, {"tester", 200}, {"bo", 100}, {"tester", 50}});
  app::MenuDriver menu;
  EXPECT_FALSE(app::BuildView({13, 20}, menu).leaderboard);
  Social::ShowLeaderboardUI("board");
  const auto view = app::BuildView({13, 20}, menu);
  ASSERT_TRUE(view.leaderboard);
  ASSERT_EQ(view.leaderboard->best.size(), 4u);
  // The separate own entry is filled only when the list does not already show the player's best.
  EXPECT_FALSE(view.leaderboard->own) << "the own best is in the list";
  const std::vector<std::string> lines = app::TerminalFrontEnd::LeaderboardLines(view.leaderboard.value());
  const auto marked = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("> ", 0) == 0; });
  EXPECT_EQ(marked, 1) << "one row marked, the best of the two";
  // Ranks are right-aligned, hence three spaces before 2 here and two before 13 in the next test.
  EXPECT_TRUE(Has(lines, ">   2. tester")) << lines[3];
  EXPECT_TRUE(Has(lines, "esc or enter closes it"));
}

TEST_F(LeaderboardScreen, AnOwnBestBelowTheTenComesAfterThem) {
  std::vector<std::pair<std::string, int>> scores;
  // Twelve players score from 1000 down to 989, all above tester's 3, which makes tester's rank 13
  // and leaves two ranks unlisted in between.
  for (int i = 0; i < 12; ++i) scores.push_back({"p" + std::to_string(i), 1000 - i});
  scores.push_back({"tester", 3});
  Scores(scores);
  Social::ShowLeaderboardUI("board");
  app::MenuDriver menu;
  const auto view = app::BuildView({13, 20}, menu);
  ASSERT_TRUE(view.leaderboard);
  EXPECT_EQ(view.leaderboard->best.size(), 10u);
  ASSERT_TRUE(view.leaderboard->own);
  EXPECT_EQ(view.leaderboard->own->rank, 13);
  const std::vector<std::string> lines = app::TerminalFrontEnd::LeaderboardLines(view.leaderboard.value());
  EXPECT_TRUE(Has(lines, ">  13. tester"));
}

TEST_F(LeaderboardScreen, EscapeOrEnterClosesItQStillQuitsAndOtherPressesAreSwallowed) {
  using app::KeyEvent;
  // Closing ends the first round, so each round shows the board afresh.
  for (KeyCode close : {KeyCode::Escape, KeyCode::Return}) {
    Social::ShowLeaderboardUI("board");
    const std::vector<KeyEvent> keys = {{KeyCode::UpArrow, true}, {KeyCode::UpArrow, false}, {KeyCode::Q, true}};
    // The press of up is swallowed but its release passes, so a key that was already down when the
    // board opened can still come up.
    EXPECT_EQ(app::GameHost::LeaderboardKeys(keys), (std::vector<KeyEvent>{{KeyCode::UpArrow, false}, {KeyCode::Q, true}}));
    EXPECT_TRUE(Social::ShownLeaderboard());
    // The closing press is used up as well, so it does not act on whatever lies behind the board.
    EXPECT_TRUE(app::GameHost::LeaderboardKeys({{close, true}}).empty());
    EXPECT_FALSE(Social::ShownLeaderboard());
  }
}

}  // namespace
