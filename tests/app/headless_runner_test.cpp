#include "app/headless_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/persist/temp_folder.h"
#include "app/game_host.h"
#include "app/input_script.h"
#include "app/null_front_end.h"
#include "app/options.h"
#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "core/progress/progress_records.h"
#include "engine/audio/audio_log.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/folder_lock.h"
#include "engine/persist/player_prefs.h"

namespace {

// The outcome of a run, however it was started. Which stream lands in which field depends on the
// helper: Headless fills both, RunExecutable puts what it reads into out, and Shell puts it into
// err. A code of -1 means that the command could not be started or did not exit normally.
struct Result {
  int code = 0;
  std::string out;
  std::string err;
};

// Puts --headless before the given arguments and calls the runner directly with string streams. No
// process is started, so whatever global state a run leaves is still there for the next call,
// which the repeat test relies on.
Result Headless(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--headless"};
  all.insert(all.end(), args.begin(), args.end());
  std::ostringstream out, err;
  Result r;
  r.code = app::RunHeadless(app::ParseOptions(all), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// An executable of the build with `redirect` applied to its standard error: its standard output and exit code.
Result RunExecutable(const std::string& executable, const std::string& args, const char* redirect = "2>&1") {
  Result r;
  // A shell splits this line into words, so a caller has to quote arguments that contain spaces.
  // The default redirect mixes the errors into the output; Process discards them instead, to
  // compare the output exactly.
  const std::string command = std::string(BRINDLEFOX_BINARY_DIR) + "/bin/" + executable + " " + args + " " + redirect;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, "", "popen failed"};
  // fgets returns at most 255 characters at a time and keeps the line end, so long lines arrive in
  // pieces and appending them restores the text.
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) r.out += buffer.data();
  // pclose waits for the command and returns a wait status, not an exit code; the code can be
  // taken from it only after a normal exit.
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs `command` in a shell; its standard error (and output) and exit status.
Result Shell(const std::string& command) {
  Result r;
  // The added redirect belongs to the last command in the line, so callers pass a single command.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, "", "popen failed"};
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) r.err += buffer.data();
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Binary() { return std::string(BRINDLEFOX_BINARY_DIR) + "/bin/brindlefox"; }

// The game's standard output, and its exit code.
Result Process(const std::string& args) { return RunExecutable("brindlefox", args, "2>/dev/null"); }

// The first line belongs to the script and is a comment that the parser has to skip. Space is held
// from 2.5 to 4.0 while left is pressed, which is the aimed charge, and the last key comes up at
// 4.5, inside the 5 seconds of the test.
const char* const kScript =
    "# a few steps, a tap, a held charge and a menu press\n"
    "0.5 up down\n0.6 up up\n"
    "1.2 right down\n1.9 right up\n"
    "2.0 space down\n2.1 space up\n"
    "2.5 space down\n3.8 left down\n3.9 left up\n4.0 space up\n"
    "4.2 tab down\n4.3 tab up\n4.4 enter down\n4.5 enter up\n";

TEST(HeadlessRunner, TheSameArgumentsAlwaysPrintTheSameLine) {
  engine::testing_support::TempFolder dir;
  dir.Write("run.keys", kScript);
  const std::vector<std::string> args = {"--seconds", "5", "--seed", "7", "--scene", "menu", "--input", dir.File("run.keys")};
  const Result first = Headless(args);
  ASSERT_EQ(first.code, 0) << first.err;
  // The whole line has to match, its line end included. The screen may be negative, while the
  // score and the coins may not.
  EXPECT_TRUE(std::regex_match(first.out, std::regex(R"(state [0-9a-f]{16} screen=-?\d+ score=\d+ coins=\d+ over=[01] scene=menu\n)")))
      << first.out;
  // Repeating the run here would reveal state left over from the first one; the fresh process
  // below would reveal a result that depends on what this process did before.
  EXPECT_EQ(Headless(args).out, first.out) << "a second run in the same process";
  const Result process = Process("--headless --seconds 5 --seed 7 --scene menu --input " + dir.File("run.keys"));
  EXPECT_EQ(process.code, 0);
  EXPECT_EQ(process.out, first.out) << "a run in a fresh process";
}

TEST(HeadlessRunner, TheLineNamesTheSceneItEndsIn) {
  const Result menu = Headless({"--seconds", "1", "--scene", "menu"});
  const Result game = Headless({"--seconds", "1", "--scene", "game"});
  ASSERT_EQ(menu.code, 0) << menu.err;
  ASSERT_EQ(game.code, 0) << game.err;
  EXPECT_NE(menu.out.find(" scene=menu"), std::string::npos) << menu.out;
  EXPECT_NE(game.out.find(" scene=game"), std::string::npos) << game.out;
  // The first 22 characters are the word state with its space (6) and the hash (16), so the scene
  // name at the end of the line does not take part in the comparison.
  EXPECT_NE(menu.out.substr(0, 22), game.out.substr(0, 22)) << "the scene is part of the hash";
}

TEST(HeadlessRunner, ABadScriptStopsBeforeRunningWithExitCode2) {
  engine::testing_support::TempFolder dir;
  // The first line is valid, the second has an unknown key and the third lacks its up or down.
  // Both faults have to be reported with their line numbers, so parsing must go on after the
  // first.
  dir.Write("bad.keys", "0 up down\n0.5 sideways down\n1 up\n");
  const Result r = Headless({"--input", dir.File("bad.keys")});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "") << "no summary for a run that never ran";
  EXPECT_NE(r.err.find(dir.File("bad.keys") + ":2: unknown key 'sideways'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(dir.File("bad.keys") + ":3: expected"), std::string::npos) << r.err;
  // A script that does not exist and a level that is not known end with the same code as a faulty
  // script.
  EXPECT_EQ(Headless({"--input", dir.File("missing.keys")}).code, 2);
  EXPECT_EQ(Headless({"--level", "no_such_level"}).code, 2);
}

TEST(HeadlessRunner, WithoutDataTheRunKeepsNothingBehind) {
  // For this one run TMPDIR points to an empty folder of the test, so anything the run left behind
  // would show up in it.
  engine::testing_support::TempFolder tmp;
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  const Result r = Headless({"--seconds", "1"});
  ::unsetenv("TMPDIR");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(tmp.Names().empty()) << "the temporary data folder is removed";

  engine::testing_support::TempFolder data;
  ASSERT_EQ(Headless({"--seconds", "1", "--data", data.path()}).code, 0);
  EXPECT_NE(data.Read("brindlefox.log").find("first scene launch"), std::string::npos) << "a given folder keeps the log";
}

// A path that cannot hold the game's data stops both front ends before anything starts, with one line
// that names the path and the reason, and touches no other data folder.
TEST(HeadlessRunner, ADataFolderThatCannotHoldDataIsRefusedWithOneLine) {
  engine::testing_support::TempFolder tmp;
  tmp.Write("a-file", "not a folder");
  // The default data location is pointed here below. With known contents in it, a run that fell
  // back to that location would show as an added or changed file.
  engine::testing_support::TempFolder home;
  home.Write("prefs.json", "{}");
  struct Case {
    std::string what;
    std::string path;
    std::string reason;
  };
  // /proc takes no new files even from root, so these cases give the same refusal whoever runs the
  // tests.
  std::vector<Case> cases = {{"a file", tmp.File("a-file"), "it is not a folder"},
                             {"under a file", tmp.File("a-file") + "/data", "it is not a folder"},
                             {"under /proc", "/proc/brindlefox-data", "it cannot be made"},
                             {"/proc itself", "/proc", "it cannot be written"}};
  for (const Case& c : cases) {
    // The second mode leaves out --headless and so goes through the other front end, which has to
    // refuse in the same way.
    for (const std::string mode : {"--headless --seconds 1", "--seconds 1"}) {
      SCOPED_TRACE(c.what + ", " + mode);
      const Result r = Shell("XDG_DATA_HOME=" + home.path() + " " + Binary() + " " + mode + " --data '" + c.path + "' </dev/null");
      EXPECT_EQ(r.code, 2) << r.err;
      // Searching backwards from position 0 can only match at the very start, so this tests a
      // prefix; the system's own error text may follow the reason.
      EXPECT_EQ(r.err.rfind("brindlefox: cannot use the data folder '" + c.path + "': " + c.reason, 0), 0u)
          << "one line naming the path and the reason: " << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  EXPECT_EQ(home.Names(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(home.Read("prefs.json"), "{}");
  EXPECT_EQ(tmp.Read("a-file"), "not a folder");
}

// Permissions hold back only other users: as root the refusal is checked as an unprivileged user.
TEST(HeadlessRunner, AFolderWithoutWritePermissionIsRefused) {
  engine::testing_support::TempFolder tmp;
  const std::string locked = tmp.File("locked");
  // Mode 0555 allows reading and entering but no writing, even for the owner. The parent is then
  // opened with 0755 so that another user can reach the folder.
  ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
  ::chmod(tmp.path().c_str(), 0755);
  std::string prefix;
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "root, and no setpriv to drop it";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    // A trial run: if even the help text fails, the other user cannot run the executable, and a
    // refusal further down would say nothing about the folder.
    if (Shell(prefix + Binary() + " --help").code != 0) GTEST_SKIP() << "the build cannot run as an unprivileged user";
  }
  for (const std::string mode : {"--headless --seconds 1", "--seconds 1"}) {
    SCOPED_TRACE(mode);
    const Result r = Shell(prefix + Binary() + " " + mode + " --data " + locked + " </dev/null");
    EXPECT_EQ(r.code, 2) << r.err;
    // The whole error output is compared, so a second line or a different reason fails too.
    EXPECT_EQ(r.err, "brindlefox: cannot use the data folder '" + locked + "': it cannot be written: Permission denied\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST(HeadlessRunner, AFolderThatIsMissingIsMadeAndUsed) {
  engine::testing_support::TempFolder tmp;
  const std::string nested = tmp.File("a/b/data");
  // The parents a and b are missing as well, so the whole chain has to be made. An empty result
  // stands for success.
  EXPECT_EQ(engine::PrepareDataFolder(nested), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(std::filesystem::is_empty(nested)) << "the write test leaves nothing behind";
}

TEST(HeadlessRunner, LevelChoosesTheGameSceneAndIsRefusedElsewhere) {
  const Result chosen = Headless({"--seconds", "1", "--level", "meadow_1"});
  ASSERT_EQ(chosen.code, 0) << chosen.err;
  EXPECT_NE(chosen.out.find(" scene=game"), std::string::npos) << chosen.out;
  for (const std::string scene : {"menu", "launch"}) {
    // No --seconds is needed here, since the combination is refused before a run begins. The
    // message has to name both options that clash.
    const Result r = Shell(Binary() + " --headless --level meadow_1 --scene " + scene);
    EXPECT_EQ(r.code, 2) << scene;
    EXPECT_NE(r.err.find("--level"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--scene " + scene), std::string::npos) << r.err;
  }
}

// Standard error carries only what the user must act on; the log file has the rest, and --verbose echoes it.
TEST(HeadlessRunner, TheLogStaysInItsFileUnlessVerbose) {
  engine::testing_support::TempFolder data;
  const Result quiet = Headless({"--seconds", "2", "--data", data.path()});
  ASSERT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.err, "");
  // Even a line logged at error level stays in the file, so the level alone does not bring it to
  // standard error.
  EXPECT_NE(data.Read("brindlefox.log").find("[error] [SoundManager] awake"), std::string::npos);
  const Result loud = Shell(Binary() + " --headless --seconds 1 --verbose --data " + data.path());
  EXPECT_NE(loud.err.find("[info] brindlefox: content"), std::string::npos) << loud.err;
}

// SIGINT and SIGTERM end a headless run early, and its temporary data folder goes with it.
TEST(HeadlessRunner, ASignalStillRemovesTheTemporaryDataFolder) {
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    engine::testing_support::TempFolder tmp;
    // Forking by hand gives the test the process id that it needs for the signal and for the wait.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("TMPDIR", tmp.path().c_str(), 1);
      // TMPDIR was set after the fork, so it changes for the child alone. The 86400 seconds keep
      // the game running until the signal comes. The exit with 127 is reached only if execl fails,
      // and it ends the child without running the test program's own exit handlers.
      const std::string binary = Binary();
      ::execl(binary.c_str(), binary.c_str(), "--headless", "--seconds", "86400", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The signal must wait until the temporary folder exists; sent earlier, it could end the run
    // before there was anything to remove. The folder is polled every 10 ms, and the deadline
    // keeps a run that never makes it from blocking the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (tmp.Names().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(tmp.Names().empty()) << "the run made its temporary folder";
    ASSERT_EQ(::kill(child, sig), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A process killed by the signal would not count as exited. The run therefore has to handle
    // the signal and leave by itself with 128 plus its number: 143 for SIGTERM and 130 for SIGINT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    // The message, and with it front(), is evaluated only when the check fails, which is when
    // there is a name to show.
    EXPECT_TRUE(tmp.Names().empty()) << "left behind: " << tmp.Names().front();
  }
}

// A disk that takes no file of a save's size (a file-size limit stands in for a full disk): the run plays
// on, but its line says which file was left unsaved and the exit code says the run failed; a run whose
// saves land prints the plain line and exits 0.
TEST(HeadlessRunner, ARunWhoseLastSaveFailedSaysSoAndExitsNonZero) {
  const std::string keys = std::string(BRINDLEFOX_SOURCE_DIR) + "/tests/app/replays/first_run_exit.keys";
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full disk" : "room to save");
    engine::testing_support::TempFolder data;
    const std::string limit = full ? "trap '' XFSZ; ulimit -f 1; " : "";
    const Result r = Shell("bash -c \"" + limit + "exec " + Binary() + " --headless --seconds 12 --seed 5 --input " +
                           keys + " --data " + data.path() + "\"");
    if (full) {
      EXPECT_EQ(r.code, app::kLastSaveFailed) << r.err;
      const std::smatch line = [&] {
        std::smatch m;
        std::regex_search(r.err, m, std::regex(" unsaved=([^\n]*)\n"));
        return m;
      }();
      ASSERT_FALSE(line.empty()) << r.err;
      EXPECT_NE(line[1].str().find(PlayerProgress::FileName()), std::string::npos) << "the progress file among " << line[1];
      EXPECT_NE(r.err.find("brindlefox: the last save of " + data.File(PlayerProgress::FileName()) + " failed: "),
                std::string::npos)
          << r.err;
    } else {
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.err.find("unsaved="), std::string::npos) << r.err;
    }
  }
}

// A new player's first run, played to its exit, records the first run done: the next start is the menu.
TEST(HeadlessRunner, AFinishedFirstRunSendsTheNextStartToTheMenu) {
  engine::testing_support::TempFolder data;
  const std::string keys = std::string(BRINDLEFOX_SOURCE_DIR) + "/tests/app/replays/first_run_exit.keys";
  // The seed is fixed because the replay only holds key times: it reaches the exit only if the run
  // unfolds the same way each time.
  const Result first = Headless({"--seconds", "12", "--seed", "5", "--input", keys, "--data", data.path()});
  ASSERT_EQ(first.code, 0) << first.err;
  // The exit's 500 and the three coins just past the gate.
  EXPECT_NE(first.out.find(" coins=503 over=0 scene=menu"), std::string::npos) << "the exit pays and the menu loads:\n"
                                                                               << first.out;
  // The walk met the first run's lesson, which is remembered; no game is counted and no rating answer kept.
  const std::string prefs = data.Read("prefs.json");
  EXPECT_NE(prefs.find("\"lessonFlag0\":{\"type\":\"int\",\"value\":1}"), std::string::npos) << prefs;
  // The key is searched with its quotes, so a longer key that merely contains the name does not
  // count.
  for (const std::string& key : {PreferenceKey::GamesPlayed, PreferenceKey::RatingDismissed})
    EXPECT_EQ(prefs.find("\"" + key + "\""), std::string::npos) << key << " stored: " << prefs;
  // Neither a scene nor any input is given, so the menu can only come from what the first run
  // stored in the folder, as do the 503 coins.
  const Result next = Headless({"--seconds", "2", "--data", data.path()});
  EXPECT_NE(next.out.find(" screen=0 score=0 coins=503 over=0 scene=menu"), std::string::npos) << next.out;
}

// A new player's first run from its start row up through the gate onto the three coins just past it.
const char* const kGateCoins =
    "1.0 up down\n1.1 up up\n1.6 up down\n1.7 up up\n2.2 up down\n2.3 up up\n"
    "2.8 up down\n2.9 up up\n3.4 up down\n3.5 up up\n";

// Reads the coins back from the saved file rather than from a running game. The folder has to hold
// a readable progress file, since the parsed result is used directly.
int SavedCoins(const engine::testing_support::TempFolder& data) {
  return ReadProgressFile(data.Read(PlayerProgress::FileName()))->coins;
}

// A run ended by --seconds half-way up the first run leaves its coins in the data folder's progress file,
// as the save tool reads it, and the next run on that folder starts with them and adds its own.
TEST(HeadlessRunner, CoinsOfARunEndedBySecondsAreSavedForTheNextRun) {
  engine::testing_support::TempFolder data;
  data.Write("coins.keys", kGateCoins);
  // The last key comes up at 3.5, which leaves 1.5 seconds for the final step to land before the
  // run is cut off.
  const std::vector<std::string> args = {"--seconds", "5", "--seed", "5", "--input", data.File("coins.keys"),
                                         "--data", data.path()};
  const Result first = Headless(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.out.find(" coins=3 over=0 scene=game"), std::string::npos) << first.out;
  // A separate executable reads the file, so the coins must really be on disk and in the format
  // that the tool understands.
  const Result dump = RunExecutable("savefile", "dump " + data.File(PlayerProgress::FileName()));
  EXPECT_EQ(dump.code, 0) << dump.out;
  EXPECT_EQ(dump.out.rfind("coins=3 counter=0\n", 0), 0u) << dump.out;

  // The first run was cut off before its exit, so the same folder starts in the game scene again
  // and the same keys collect the same three coins: 3 + 3 = 6.
  const Result second = Headless(args);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_NE(second.out.find(" coins=6 over=0 scene=game"), std::string::npos) << second.out;
  EXPECT_EQ(SavedCoins(data), 6);
}

// The front end's quit key half-way up the first run: the run stops there, and the coins it collected are
// in the progress file.
TEST(HeadlessRunner, ARunQuitHalfWayKeepsItsCoins) {
  engine::testing_support::TempFolder data;
  // The destructor puts the global settings back even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() {
      engine::Debug::SetSink(nullptr);
      engine::PlayerPrefs::ResetForTests();
      engine::DataFolder::ResetForTests();
    }
  } restore;
  engine::DataFolder::Set(data.path());
  engine::PlayerPrefs::ResetForTests();
  engine::CapturingLogSink log;
  engine::Debug::SetSink(&log);
  // No command line is parsed here, so the seed is set directly, to the same 5 as in the test
  // above.
  engine::Random::InitState(5);
  // Quit comes at 4.5, a second after the last step, so all three coins are collected by then.
  const app::InputScript script = app::ParseInputScript(std::string(kGateCoins) + "4.5 q down\n4.6 q up\n");
  ASSERT_TRUE(script.ok());
  {
    // The host is built on the front end and so is declared after it, to be destroyed first. The
    // block ends both before the progress file is read below.
    app::NullFrontEnd frontEnd(script.events);
    app::GameHost host(frontEnd);
    std::string error;
    ASSERT_EQ(host.Start(app::Options{}, error), 0) << error;
    int frame = 0;
    // Runs at most one minute of game time in steps of a sixtieth of a second. The quit key at 4.5
    // seconds falls near frame 270, below the limit of 300 checked after the loop.
    for (; frame < 60 * 60 && !host.stopped(); ++frame) host.Frame(frame / 60.0, 1.0 / 60);
    ASSERT_TRUE(host.stopped()) << "the quit key ends the run";
    EXPECT_LT(frame, 60 * 5) << "stopped at the key, not later";
    const app::GameState state = host.State();
    EXPECT_EQ(state.scene, "game");
    EXPECT_FALSE(state.over) << "quit half-way, not caught or finished";
    EXPECT_EQ(state.coins, 3);
    host.Finish();
  }
  EXPECT_EQ(SavedCoins(data), 3);
}

// The real run's set-up (no test recorder) on the manual clock, idling in the menu and in the game: after
// the first seconds nothing piles up, however long it runs.
TEST(HeadlessRunner, ALongIdleRunKeepsItsMemoryFlat) {
  for (const char* scene : {"menu", "game"}) {
    SCOPED_TRACE(scene);
    engine::testing_support::TempFolder data;
    engine::DataFolder::Set(data.path());
    engine::PlayerPrefs::ResetForTests();
    // Declared outside the block below, so the sink still exists while the host is being
    // destroyed.
    engine::CapturingLogSink log;
    engine::Debug::SetSink(&log);
    {
      app::NullFrontEnd frontEnd;
      app::GameHost host(frontEnd);
      app::Options options;
      options.scene = scene;
      std::string error;
      ASSERT_EQ(host.Start(options, error), 0) << error;
      // Kept outside the lambda so that the clock runs on from one call to the next instead of
      // starting again at zero.
      double now = 0;
      auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !host.stopped(); ++i, now += 1.0 / 60) host.Frame(now, 1.0 / 60);
      };
      // The order of the three counts is the one named in the message of the comparison below.
      auto counts = [&] {
        return std::vector<std::size_t>{engine::AudioLog::Current().events().size(), host.engine().LiveObjectCount(),
                                        log.Lines().size()};
      };
      // Ten seconds, or 600 frames, take in what is built up once at the start. The next 1800
      // frames must leave the counts exactly equal, so a single extra object or log line is enough
      // to fail.
      run(10);
      const std::vector<std::size_t> settled = counts();
      run(30);
      EXPECT_EQ(counts(), settled) << "audio requests, live objects, log lines";
      EXPECT_EQ(settled[0], 0u) << "the real run records no audio";
    }
    // The sink is taken away before the log it points to goes out of scope at the end of this
    // turn.
    engine::Debug::SetSink(nullptr);
    engine::PlayerPrefs::ResetForTests();
    engine::DataFolder::ResetForTests();
  }
}

TEST(HeadlessRunner, DamagedContentEndsTheRunWithExit2NamingTheBrokenFileAndWhyFirst) {
  struct Case {
    std::string file;
    std::string from, to;  // the damage
    std::string firstLine;  // how the error begins
  };
  // A prefab the scene reaches through a prefab, and a chunk it reaches only through the assets that list it.
  const std::vector<Case> cases = {
      {"Resources/Track/StartArea.prefab.json", "\"Tier\": 0", "\"Tier\": \"zero\"",
       "brindlefox: Resources/Track/StartArea.prefab.json: StartArea [TrackChunk]: Tier: expected an enum number"},
      {"Resources/Chunks/t0_meadow_a.prefab.json", "\"Tier\": 0,", "\"Tier\": 0, \"Teir\": 0,",
       "brindlefox: Resources/Chunks/t0_meadow_a.prefab.json: t0_meadow_a [TrackChunk]: Teir: unknown field of TrackChunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::testing_support::TempFolder content;
    std::filesystem::copy(BRINDLEFOX_SOURCE_DIR "/content", content.path(), std::filesystem::copy_options::recursive);
    std::string text = content.Read(c.file);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    content.Write(c.file, text);
    for (const std::vector<std::string>& scene : {std::vector<std::string>{}, {"--scene", "menu"}, {"--scene", "game"}}) {
      std::vector<std::string> args = {"--seconds", "1", "--content", content.path()};
      args.insert(args.end(), scene.begin(), scene.end());
      const Result r = Headless(args);
      SCOPED_TRACE(scene.empty() ? "first scene" : scene.back());
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.out, "") << "no summary for a run whose scene did not load";
      EXPECT_EQ(r.err.rfind(c.firstLine, 0), 0u) << r.err;
      EXPECT_NE(r.err.find("does not load (see --check-content)"), std::string::npos) << r.err;
    }
  }
}

TEST(HeadlessRunner, OneProcessOwnsADataFolder) {
  engine::testing_support::TempFolder data;
  const std::string sample = BRINDLEFOX_SOURCE_DIR "/tests/fixtures/nrbf/progress-sample.bin";
  for (const bool deleteLockFile : {false, true}) {
    SCOPED_TRACE(deleteLockFile ? "the lock file deleted while the owner runs" : "the lock file in place");
    std::filesystem::remove(data.File("progress.dat"));
    const engine::FolderLock held = engine::FolderLock::Acquire(data.path());
    if (deleteLockFile) std::filesystem::remove(data.File(engine::FolderLock::kFileName));
    const Result second = RunExecutable("brindlefox", "--headless --seconds 1 --data " + data.path());
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.out, "brindlefox: The data folder '" + data.path() + "' is in use by another process\n");

    const Result copy = RunExecutable("savefile", "copy " + sample + " " + data.File("progress.dat"));
    EXPECT_EQ(copy.code, 2) << copy.out;
    EXPECT_NE(copy.out.find("in use by another process"), std::string::npos) << copy.out;
    EXPECT_FALSE(std::filesystem::exists(data.File("progress.dat"))) << "nothing written into a folder in use";
    std::filesystem::copy_file(sample, data.File("progress.dat"), std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(RunExecutable("savefile", "dump " + data.File("progress.dat")).code, 0) << "reading is fine";
  }
  EXPECT_EQ(Headless({"--seconds", "1", "--data", data.path()}).code, 0) << "free once the owner is gone";
}

TEST(HeadlessRunner, OddAndDamagedSavesAreSetAsideByTheWallClockAndAnUnreadableOneStopsTheStart) {
  engine::testing_support::TempFolder data;
  data.Write("prefs.json", "{\"coins\": {\"type\": \"int\", \"val");
  ASSERT_EQ(::mkfifo(data.File("progress.dat").c_str(), 0644), 0);
  const Result r = Headless({"--seconds", "1", "--seed", "3", "--data", data.path()});
  ASSERT_EQ(r.code, 0) << r.err;
  int kept = 0;
  for (const std::string& name : data.Names()) {
    if (name.find(".corrupt-") == std::string::npos) continue;
    ++kept;
    EXPECT_EQ(name.find(".corrupt-2030"), std::string::npos) << name << ": named by the run's fixed date";
  }
  EXPECT_EQ(kept, 2) << "the pipe and the damaged preferences";

  // A link where a save should be is set aside like any odd file, whatever it points to (here itself),
  // and the file it points to is never read or written.
  engine::testing_support::TempFolder linked;
  engine::testing_support::TempFolder elsewhere;
  const std::string theirs = "{\"coins\": {\"type\": \"int\", \"value\": 9000}}";
  elsewhere.Write("prefs.json", theirs);
  ASSERT_EQ(::symlink("progress.dat", linked.File("progress.dat").c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.File("prefs.json").c_str(), linked.File("prefs.json").c_str()), 0);
  ASSERT_EQ(Headless({"--seconds", "1", "--data", linked.path()}).code, 0);
  int links = 0;
  for (const std::string& name : linked.Names())
    if (name.find(".corrupt-") != std::string::npos && std::filesystem::is_symlink(linked.File(name))) ++links;
  EXPECT_EQ(links, 2);
  EXPECT_TRUE(std::filesystem::is_regular_file(linked.File("progress.dat")));
  EXPECT_EQ(elsewhere.Read("prefs.json"), theirs);

  // A read that fails for another reason than damage (a file without read access) moves nothing; the
  // owner of every file reads it anyway, so this part needs an account that is not the superuser.
  if (::geteuid() == 0) return;
  engine::testing_support::TempFolder locked;
  locked.Write("progress.dat", "the player's progress");
  ASSERT_EQ(::chmod(locked.File("progress.dat").c_str(), 0), 0);
  const Result refused = Headless({"--seconds", "1", "--data", locked.path()});
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("Could not read '" + locked.File("progress.dat") + "'"), std::string::npos) << refused.err;
  EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
  EXPECT_TRUE(std::filesystem::exists(locked.File("progress.dat"))) << "left where it is";
  ::chmod(locked.File("progress.dat").c_str(), 0644);
}

}  // namespace

namespace {

// The costume screen by keys: tab to Costumes and enter opens it; right and left step its carousel; enter
// on Wear puts on the costume stepped back to and goes back; escape leaves the screen.
TEST(HeadlessRunner, OnTheCostumeScreenEnterWearsTheChosenCostumeAndEscapeGoesBack) {
  engine::testing_support::TempFolder data;
  const std::string open = "1.0 tab down\n1.1 tab up\n1.5 enter down\n1.6 enter up\n";
  // Right and then left bring the carousel back to where it began, so enter at 5.0 wears the
  // costume shown first.
  data.Write("wear.keys", open + "3.0 right down\n3.1 right up\n4.0 left down\n4.1 left up\n5.0 enter down\n5.1 enter up\n");
  const Result wear = Headless({"--scene", "menu", "--seconds", "7", "--seed", "3", "--input", data.File("wear.keys"),
                                "--data", data.path()});
  ASSERT_EQ(wear.code, 0) << wear.err;
  EXPECT_NE(wear.out.find(" screen=0 "), std::string::npos) << "wearing went back:\n" << wear.out;
  EXPECT_NE(data.Read(engine::PlayerPrefs::FileName()).find("\"Brindle\""), std::string::npos)
      << "the worn costume is stored";

  // This run stops with the costume screen open. Without it, the screen=0 of the other two runs
  // would also hold if that screen had never opened.
  data.Write("stay.keys", open);
  const Result stay = Headless({"--scene", "menu", "--seconds", "5", "--seed", "3", "--input", data.File("stay.keys")});
  EXPECT_NE(stay.out.find(" screen=6 "), std::string::npos) << stay.out;
  data.Write("leave.keys", open + "3.0 escape down\n3.1 escape up\n");
  const Result leave = Headless({"--scene", "menu", "--seconds", "5", "--seed", "3", "--input", data.File("leave.keys")});
  EXPECT_NE(leave.out.find(" screen=0 "), std::string::npos) << "escape went back:\n" << leave.out;
}

}  // namespace
