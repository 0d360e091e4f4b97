// The terminal front end as a player meets it: the real executable in a tmux pane, driven with send-keys
// and read with capture-pane. Skipped where tmux or a terminal description for it is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/persist/temp_folder.h"
#include "app/terminal_front_end.h"
#include "core/constants/preference_key.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/player_prefs.h"

namespace {

std::string Output(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) out += buffer.data();
  const int s = ::pclose(pipe);
  if (status) *status = s;
  return out;
}

std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

struct Cell {
  int x = 0;
  int z = 0;
  bool operator==(const Cell& other) const { return x == other.x && z == other.z; }
};

// The map of a captured pane, read against the start area's wall row (track row 3, the lowest row of
// walls on the map), which stays in view for the first steps past the gate. The map is the left part of
// the lines between the two top lines and the legend, two characters a cell.
class PaneMap {
 public:
  explicit PaneMap(const std::string& screen) {
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) {
      // The legend starts with the player's glyph: the map ends above it.
      if (line.rfind("@ you", 0) == 0) break;
      lines_.push_back(line);
    }
    for (int i = kFirstRow; i < static_cast<int>(lines_.size()); ++i)
      if (const auto at = Map(i).find("# # # #"); at != std::string::npos) {
        wallLine_ = i;
        wallColumn_ = static_cast<int>(at);
      }
  }

  // The glyph drawn on track cell (x, z), or a space when it is not in view.
  char At(Cell c) const {
    if (wallLine_ < 0) return ' ';
    const int line = wallLine_ - (c.z - kWallRow);
    const int column = wallColumn_ + 2 * (c.x + kTrackHalfWidth);
    if (line < kFirstRow || line >= static_cast<int>(lines_.size()) || column < 0) return ' ';
    const std::string map = Map(line);
    return column < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(column)] : ' ';
  }

  std::optional<Cell> Player() const {
    if (wallLine_ < 0) return std::nullopt;
    for (int i = kFirstRow; i < static_cast<int>(lines_.size()); ++i)
      if (const auto at = Map(i).find('@'); at != std::string::npos)
        return Cell{(static_cast<int>(at) - wallColumn_) / 2 - kTrackHalfWidth, kWallRow + (wallLine_ - i)};
    return std::nullopt;
  }

 private:
  static constexpr int kFirstRow = 2;
  static constexpr int kWallRow = 3;
  static constexpr int kTrackHalfWidth = 4;
  // Left of the menu column of a 100-column pane.
  static constexpr std::size_t kMapWidth = 60;

  std::string Map(int line) const { return lines_.at(static_cast<std::size_t>(line)).substr(0, kMapWidth); }

  std::vector<std::string> lines_;
  int wallLine_ = -1;
  int wallColumn_ = 0;
};

// The number after `label ` on the top line ("SCORE 3   COINS 0 ...") or the developer's line ("...   screen
// 1"), or -1.
int StatusNumber(const std::string& screen, const std::string& label) {
  const auto at = screen.find(label + " ");
  if (at == std::string::npos) return -1;
  return std::atoi(screen.c_str() + at + label.size() + 1);
}

class TerminalUnderTmux : public ::testing::Test {
 protected:
  // A server of our own, so no session of the user's is touched.
  const std::string socket = "brindlefox-test-" + std::to_string(::getpid());
  engine::testing_support::TempFolder data;

  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    // A session that outlives the game's keeps the server up: an empty server exits, and a command that
    // reaches it while it goes fails with "server exited unexpectedly".
    ASSERT_EQ(std::system(Tmux("new-session -d -s keep -x 20 -y 5 'sleep 86400'").c_str()), 0);
    const std::string term = Trim(Output(Tmux("show-options -gv default-terminal")));
    if (term.empty() || std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) != 0)
      GTEST_SKIP() << "no terminal description for tmux's terminal '" << term << "'";
  }
  void TearDown() override { std::system((Tmux("kill-server") + " >/dev/null 2>&1").c_str()); }

  std::string Tmux(const std::string& args) const { return "tmux -L " + socket + " " + args; }

  // The game in a pane (100x30 unless told), started with `args` after its data folder and the developer's
  // line; when it exits, the terminal's modes and then its exit status are kept.
  void Start(const std::string& args = "--scene menu", const std::string& size = "-x 100 -y 30") {
    ::unlink(data.File("rc").c_str());
    const std::string game =
        std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox --developer --data " + data.path() + " " + args;
    const std::string script = game + "; code=$?; stty -a > " + data.File("stty") + "; echo $code > " + data.File("rc");
    ASSERT_EQ(std::system((Tmux("new-session -d -s play " + size + " ") + "'" + script + "'").c_str()), 0);
  }
  // A returning player's data folder: the preferences file, written by the game's own preferences, marks
  // the first run done.
  void MarkFirstRunDone() {
    engine::DataFolder::Set(data.path());
    engine::PlayerPrefs::ResetForTests();
    engine::PlayerPrefs::SetInt(PreferenceKey::FirstRunDone, 1);
    engine::PlayerPrefs::ResetForTests();
    engine::DataFolder::ResetForTests();
  }
  std::string Screen() const { return Output(Tmux("capture-pane -p -t play")); }
  // Reads the pane until `done` holds for it, for at most `seconds`.
  bool WaitUntil(const std::function<bool(const std::string&)>& done, double seconds = 30) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
      if (done(Screen())) return true;
    return false;
  }
  bool WaitFor(const std::string& text, double seconds = 30) const {
    return WaitUntil([&](const std::string& screen) { return screen.find(text) != std::string::npos; }, seconds);
  }
  // One arrow press, then the pane until the player stands on `to`. A terminal sends no key releases, so a
  // press while the last one still counts as held would read as its repeat: each press waits until the
  // developer's line shows no key held.
  bool Step(const std::string& arrow, Cell to) {
    if (!WaitFor("held none", 10)) return false;
    Keys(arrow);
    return WaitUntil([&](const std::string& screen) { return PaneMap(screen).Player() == to; }, 10);
  }
  void Keys(const std::string& keys) const { std::system((Tmux("send-keys -t play " + keys)).c_str()); }
  // Until the pane's script has written the game's exit status, for at most 30 seconds.
  bool WaitForExit() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if (!Trim(data.Read("rc")).empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  void ExpectTerminalRestored() {
    const std::string modes = data.Read("stty");
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << "line editing is back on";
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-echo "), std::string::npos) << "echo is back on";
    EXPECT_EQ(Screen().find("q quit"), std::string::npos) << "the game's screen is gone:\n" << Screen();
  }
};

TEST(TerminalMenu, ALongLabelBreaksAtSpacesAndCutsOnlyAWordLongerThanALine) {
  struct Case {
    std::string label;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Resume", 24, {"Resume"}},
      {"Hide 25 times: 40%, Time left: 2h 59m 10s, 45 coins", 24,
       {"Hide 25 times: 40%, Time", "left: 2h 59m 10s, 45", "coins"}},
      {"abcdefghij kl", 5, {"abcde", "kl"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::TerminalFrontEnd::WrapLabel(c.label, c.width), c.lines) << c.label;
}

// A short terminal shows the menu from its top while the selection fits, and otherwise from the first item
// that lets the selected one (a mission card of three lines, say) end on the last line.
TEST(TerminalMenu, TheSelectedItemStaysInViewOfAShortMenuColumn) {
  struct Case {
    const char* what;
    std::vector<int> lines;  // each item's line count
    int selected;            // -1: none
    int room;
    std::size_t first;
  };
  const Case cases[] = {
      {"everything fits", {1, 1, 3}, 2, 6, 0},
      {"nothing selected", {1, 1, 1, 3, 3}, -1, 4, 0},
      {"the selection fits below the top", {1, 1, 1, 3, 3}, 1, 4, 0},
      {"a card below the fold", {1, 1, 1, 1, 1, 1, 1, 3, 3}, 7, 5, 5},
      {"the last card", {1, 1, 1, 1, 1, 1, 1, 3, 3}, 8, 5, 8},
      {"a card taller than the room", {1, 3}, 1, 2, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::TerminalFrontEnd::FirstShownItem(c.lines, c.selected, c.room), c.first) << c.what;
}

TEST_F(TerminalUnderTmux, TheMenuSceneDrawsAndQQuitsWithTheTerminalRestored) {
  Start();
  ASSERT_TRUE(WaitFor("q quit")) << Screen();
  const std::string screen = Screen();
  EXPECT_NE(screen.find("scene menu"), std::string::npos) << screen;
  EXPECT_NE(screen.find("@ you"), std::string::npos) << "the legend:\n" << screen;
  ASSERT_TRUE(WaitFor(" coins")) << "the mission cards say their rewards:\n" << Screen();
  Keys("q");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0");
  ExpectTerminalRestored();
  EXPECT_NE(data.Read("brindlefox.log").find("the terminal was restored"), std::string::npos);
}

TEST_F(TerminalUnderTmux, CtrlCQuitsTheGameCleanly) {
  Start();
  ASSERT_TRUE(WaitFor("q quit")) << Screen();
  Keys("C-c");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0") << "Ctrl-C is a quit, not a kill";
  ExpectTerminalRestored();
}

TEST_F(TerminalUnderTmux, ACrashStillRestoresTheTerminal) {
  Start();
  ASSERT_TRUE(WaitFor("q quit")) << Screen();
  const std::string shell = Trim(Output(Tmux("display-message -p -t play '#{pane_pid}'")));
  const std::string game = Trim(Output("pgrep -P " + shell));
  ASSERT_FALSE(game.empty()) << "the game's process under the pane's shell " << shell;
  ASSERT_EQ(::kill(static_cast<pid_t>(std::stol(game)), SIGSEGV), 0);
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), std::to_string(128 + SIGSEGV)) << "the crash is not hidden";
  ExpectTerminalRestored();
}

// A returning player's whole visit: the menu over the endless track, a run through the gate, a step into
// the detection cells of the start area's post guard (it stands still, so its cells stay put on the wall
// clock), the end of the run, and q.
TEST_F(TerminalUnderTmux, AReturningPlayerRunsIntoAGuardAndQuits) {
  MarkFirstRunDone();
  Start("");
  // The menu's buttons are listed once its panel has slid in.
  ASSERT_TRUE(WaitFor("> Level sets")) << "the main menu's buttons:\n" << Screen();
  std::string screen = Screen();
  EXPECT_NE(screen.find("scene menu   screen 0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Walk through the gate"), std::string::npos) << "the main menu's prompt:\n" << screen;
  const PaneMap menu(screen);
  ASSERT_EQ(menu.Player(), (Cell{0, 1})) << screen;
  EXPECT_EQ(menu.At({0, 3}), 'H') << "the gate:\n" << screen;
  EXPECT_EQ(menu.At({0, 4}), '$') << "a coin just past the gate:\n" << screen;
  EXPECT_NE(menu.At({0, 12}), ' ') << "the endless track goes on past the start area:\n" << screen;

  ASSERT_TRUE(Step("Up", {0, 2})) << Screen();
  ASSERT_TRUE(Step("Up", {0, 3})) << Screen();
  ASSERT_TRUE(WaitFor("screen 1")) << "the gate starts a run:\n" << Screen();
  EXPECT_NE(Screen().find("SCORE"), std::string::npos) << "the run HUD:\n" << Screen();
  ASSERT_TRUE(Step("Up", {0, 4})) << Screen();
  ASSERT_TRUE(WaitUntil([](const std::string& s) { return StatusNumber(s, "SCORE") >= 1; }, 5)) << Screen();
  const int early = StatusNumber(Screen(), "SCORE");
  ASSERT_TRUE(Step("Up", {0, 5})) << Screen();
  ASSERT_TRUE(Step("Up", {0, 6})) << Screen();
  ASSERT_TRUE(WaitUntil([&](const std::string& s) { return StatusNumber(s, "SCORE") > early; }, 5))
      << "each row forward pays:\n" << Screen();

  screen = Screen();
  const PaneMap ahead(screen);
  EXPECT_EQ(ahead.At({-4, 6}), '>') << "the post guard faces the path:\n" << screen;
  ASSERT_EQ(ahead.At({-2, 6}), '!') << "its detection cells are shown:\n" << screen;
  EXPECT_EQ(StatusNumber(screen, "screen"), 1) << "not caught yet";
  ASSERT_TRUE(Step("Left", {-1, 6})) << Screen();
  ASSERT_TRUE(Step("Left", {-2, 6})) << Screen();
  ASSERT_TRUE(WaitFor("caught by a guard", 10)) << "caught on a shown cell, and told so:\n" << Screen();
  ASSERT_TRUE(WaitUntil([](const std::string& s) {
    const int shown = StatusNumber(s, "screen");
    return shown == 2 || shown == 14;
  }, 10)) << "the results or the continue screen:\n" << Screen();

  Keys("q");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0");
  ExpectTerminalRestored();
}

// A new player's first visits: the first run straight up to its exit, which records the first run done and
// brings the menu; the next start goes to the menu at once.
TEST_F(TerminalUnderTmux, ANewPlayerFinishesTheFirstRunAndLaterStartsLandOnTheMenu) {
  Start("");
  ASSERT_TRUE(WaitFor("scene game   screen 8")) << Screen();
  EXPECT_NE(Screen().find("SCORE 0   COINS 0"), std::string::npos) << "the top line has its numbers:\n" << Screen();
  for (int row = 2; row <= 9; ++row) ASSERT_TRUE(Step("Up", {0, row})) << "to row " << row << ":\n" << Screen();
  ASSERT_TRUE(WaitFor("scene menu   screen 0", 15)) << "the exit leads to the menu:\n" << Screen();
  // The exit's 500 and the three coins on the way to it.
  EXPECT_NE(Screen().find("COINS 503"), std::string::npos) << "the first run's reward:\n" << Screen();
  Keys("q");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0");

  Start("");
  ASSERT_TRUE(WaitFor("scene menu   screen 0")) << "a later start:\n" << Screen();
  EXPECT_EQ(Screen().find("scene game"), std::string::npos) << Screen();
  Keys("q");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0");
}

// The scene and screen numbers are the developer's; a player sees the score, the coins and the legend.
TEST_F(TerminalUnderTmux, WithoutTheDeveloperOptionNoInternalNumbersShow) {
  MarkFirstRunDone();
  const std::string game = std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox --data " + data.path();
  ASSERT_EQ(std::system(Tmux("new-session -d -s play -x 100 -y 30 '" + game + "; echo $? > " + data.File("rc") + "'").c_str()), 0);
  ASSERT_TRUE(WaitFor("> Level sets")) << Screen();
  const std::string screen = Screen();
  EXPECT_EQ(screen.find("scene "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("screen 0"), std::string::npos) << screen;
  EXPECT_NE(screen.find("SCORE 0   COINS 0"), std::string::npos) << screen;
  for (const std::string item : {"= no guards", "(blank) gap", "+ gate cell", ", sunk", "1-9 raised"})
    EXPECT_NE(screen.find(item), std::string::npos) << "the legend names " << item << ":\n" << screen;
  Keys("q");
  ASSERT_TRUE(WaitForExit());
}

// Too small a terminal says what it needs instead of drawing the menu over the map; a resize redraws.
TEST_F(TerminalUnderTmux, ATooSmallTerminalSaysWhatSizeItNeedsAndAResizeRedraws) {
  Start("--scene menu", "-x 50 -y 15");
  ASSERT_TRUE(WaitFor("the game needs at least 60x18")) << Screen();
  EXPECT_NE(Screen().find("The terminal is 50x15"), std::string::npos) << Screen();
  ASSERT_EQ(std::system(Tmux("resize-window -t play -x 100 -y 30").c_str()), 0);
  ASSERT_TRUE(WaitFor("@ you")) << "the full layout after the resize:\n" << Screen();
  EXPECT_EQ(Screen().find("needs at least"), std::string::npos) << Screen();
  Keys("q");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0");
}

TEST_F(TerminalUnderTmux, ABrandNewDataFolderStartsInTheFirstRunLevel) {
  Start("");
  ASSERT_TRUE(WaitFor("q quit")) << Screen();
  ASSERT_TRUE(WaitFor("scene game   screen 8", 10)) << Screen();
  Keys("q");
  ASSERT_TRUE(WaitForExit());
  EXPECT_EQ(Trim(data.Read("rc")), "0");
  ExpectTerminalRestored();
}

}  // namespace
