/*
 * Drives the folder lock by taking the same folder again through Refusal, whose empty result means
 * the folder was free. The first tests keep an owner alive in this process, or in a forked child
 * that is killed, and probe around it. The last test goes through ClaimDataFolder, which takes the
 * lock and then examines the named files, moving odd ones aside or refusing the start. Log sink,
 * read fault and clock are set through global hooks, so the fixture puts them back after each
 * test.
 */
#include "engine/persist/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/clr/date_time.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/persist/file_io.h"
#include "temp_folder.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetSink(&log);
    // A fixed clock makes the aside names predictable: noon on 1 January 2025 gives the suffix
    // .corrupt-20250101T120000.
    SetKeepAsideTimeForTests(DateTime(2025, 1, 1, 12, 0, 0));
  }
  void TearDown() override {
    SetReadFaultForTests("", 0);
    SetKeepAsideTimeForTests(std::nullopt);
    // The sink is a member of the fixture, so it has to be detached before the fixture is
    // destroyed.
    Debug::SetSink(nullptr);
  }
  std::string Refusal(const std::string& folder) {
    try {
      // The returned lock is a temporary that dies with this statement, so a successful probe does
      // not keep the folder.
      FolderLock::Acquire(folder);
    } catch (const IOException& e) {
      return e.what();
    }
    return "";
  }
  testing_support::TempFolder dir;
  CapturingLogSink log;
};

TEST_F(FolderLockTest, OneOwnerAtATime) {
  FolderLock first = FolderLock::Acquire(dir.path());
  EXPECT_TRUE(first.held());
  EXPECT_EQ(Refusal(dir.path()), "The data folder '" + dir.path() + "' is in use by another process");
  FolderLock moved = std::move(first);
  EXPECT_NE(Refusal(dir.path()), "") << "a moved lock is still held";
  moved.Release();
  EXPECT_EQ(Refusal(dir.path()), "");

  testing_support::TempFolder plain;
  {
    const FolderLock tool = FolderLock::Acquire(plain.path(), false);
    EXPECT_TRUE(tool.held()) << "no lock file: the folder is still held while a tool writes into it";
    EXPECT_NE(Refusal(plain.path()), "");
  }
  // The refused attempt above asked for the default lock file, so this also shows that a refusal
  // leaves none behind.
  EXPECT_TRUE(plain.Names().empty()) << "nothing is created";
  EXPECT_FALSE(FolderLock::Acquire(plain.File("missing"), false).held()) << "no folder, nothing to hold";
}

TEST_F(FolderLockTest, DeletingOrReplacingTheLockFileDoesNotFreeTheFolder) {
  const FolderLock first = FolderLock::Acquire(dir.path());
  const std::string lockFile = dir.File(FolderLock::kFileName);
  ASSERT_EQ(::unlink(lockFile.c_str()), 0);
  EXPECT_EQ(Refusal(dir.path()), "The data folder '" + dir.path() + "' is in use by another process");
  EXPECT_THROW(FolderLock::Acquire(dir.path(), false), IOException) << "nor for a tool that makes no lock file";
  dir.Write(FolderLock::kFileName, "a new file under the old name");
  EXPECT_NE(Refusal(dir.path()), "");
}

TEST_F(FolderLockTest, TheSystemReleasesTheLockOfAProcessKilledWithoutWarning) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held = FolderLock::Acquire(dir.path());
    const char byte = 1;
    (void)!::write(ready[1], &byte, 1);
    // The child never leaves this loop, so no destructor or Release runs and only its death can
    // free the lock.
    for (;;) ::pause();
  }
  char byte = 0;
  // Blocks until the child has the lock; probing earlier could find the folder still free.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_NE(Refusal(dir.path()), "");
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(Refusal(dir.path()), "");
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(FolderLockTest, ClaimingMovesOddPathsAsideAndRefusesUnreadableFiles) {
  CreateDirectories(dir.File("progress.dat"));
  ASSERT_EQ(::mkfifo(dir.File("prefs.json").c_str(), 0644), 0);
  {
    // The block ends this lock before the second claim below, which would otherwise be refused as
    // in use instead of for its unreadable file. missions.dat does not exist and leaves no trace
    // in the listing.
    FolderLock lock = ClaimDataFolder(dir.path(), {"prefs.json", "progress.dat", "missions.dat"});
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(dir.Names(), (Names{"brindlefox.lock", "prefs.json.corrupt-20250101T120000",
                                  "progress.dat.corrupt-20250101T120000"}));
    EXPECT_TRUE(log.Contains(dir.File("progress.dat.corrupt-20250101T120000"), LogLevel::Error));
    EXPECT_THROW(ClaimDataFolder(dir.path(), {}), IOException) << "the folder is taken";
  }

  dir.Write("progress.dat", "the player's progress");
  SetReadFaultForTests(dir.File("progress.dat"), EACCES);
  try {
    ClaimDataFolder(dir.path(), {"prefs.json", "progress.dat"});
    ADD_FAILURE() << "claimed";
  } catch (const IOException& e) {
    const std::string line = e.what();
    EXPECT_NE(line.find(dir.File("progress.dat")), std::string::npos) << line;
    EXPECT_NE(line.find("Permission denied"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
  EXPECT_EQ(dir.Read("progress.dat"), "the player's progress") << "left where it is";
  EXPECT_EQ(Refusal(dir.path()), "") << "a refused start holds no lock";
}

}  // namespace
}  // namespace engine
