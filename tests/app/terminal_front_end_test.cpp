// The terminal front end as a player meets it: the real executable in a tmux pane, driven with send-keys
// and read with capture-pane. Skipped where tmux or a terminal description for it is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../engine/persist/temp_folder.h"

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

class TerminalUnderTmux : public ::testing::Test {
 protected:
  // A server of our own, so no session of the user's is touched.
  const std::string socket = "brindlefox-test-" + std::to_string(::getpid());
  engine::testing_support::TempFolder data;

  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    const std::string term = Trim(Output(Tmux("start-server \\; show-options -gv default-terminal")));
    if (term.empty() || std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) != 0)
      GTEST_SKIP() << "no terminal description for tmux's terminal '" << term << "'";
  }
  void TearDown() override { std::system((Tmux("kill-server") + " >/dev/null 2>&1").c_str()); }

  std::string Tmux(const std::string& args) const { return "tmux -L " + socket + " " + args; }

  // The game in a 100x30 pane; when it exits, its exit status and the terminal's modes are kept and the
  // channel "done" is signalled.
  void Start() {
    const std::string game = std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox --data " + data.path() + " --scene menu";
    const std::string script = game + "; echo $? > " + data.File("rc") + "; stty -a > " + data.File("stty") + "; " +
                               Tmux("wait-for -S done");
    ASSERT_EQ(std::system((Tmux("new-session -d -s play -x 100 -y 30 ") + "'" + script + "'").c_str()), 0);
  }
  std::string Screen() const { return Output(Tmux("capture-pane -p -t play")); }
  // Reads the pane until it shows `text`, for at most `seconds`.
  bool WaitFor(const std::string& text, double seconds = 30) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end)
      if (Screen().find(text) != std::string::npos) return true;
    return false;
  }
  void Keys(const std::string& keys) const { std::system((Tmux("send-keys -t play " + keys)).c_str()); }
  // Blocks until the pane's script has finished.
  bool WaitForExit() const { return std::system(("timeout 30 " + Tmux("wait-for done")).c_str()) == 0; }

  void ExpectTerminalRestored() {
    const std::string modes = data.Read("stty");
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << "line editing is back on";
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-echo "), std::string::npos) << "echo is back on";
    EXPECT_EQ(Screen().find("q quit"), std::string::npos) << "the game's screen is gone:\n" << Screen();
  }
};

TEST_F(TerminalUnderTmux, TheMenuSceneDrawsAndQQuitsWithTheTerminalRestored) {
  Start();
  ASSERT_TRUE(WaitFor("q quit")) << Screen();
  const std::string screen = Screen();
  EXPECT_NE(screen.find("scene menu"), std::string::npos) << screen;
  EXPECT_NE(screen.find("@ you"), std::string::npos) << "the legend:\n" << screen;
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

}  // namespace
