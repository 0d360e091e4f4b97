/*
 * Checks file access that must survive interrupted writes, damaged files and planted links. Writes
 * go to a temporary next to the target and are then renamed over it, so the tests look at both the
 * content and the list of names left in the folder. Reads separate a missing file, a damaged one
 * and one that can't be accessed, because only damage leads to the file being kept aside under a
 * new name. Faults and clocks are injected through process-wide settings that the fixture resets
 * after each test.
 */
#include "engine/persist/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/clr/date_time.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetSink(&log); }
  // The sink points at a member of the fixture, so it must be detached before that member is
  // destroyed. The fault and time settings outlive a test and would otherwise reach the next one.
  void TearDown() override {
    Debug::SetSink(nullptr);
    SetWriteFaultForTests(WriteFault::None);
    SetReadFaultForTests("", 0);
    SetKeepAsideTimeForTests(std::nullopt);
    DateTime::SetNowForTests(std::nullopt);
  }
  testing_support::TempFolder dir;
  CapturingLogSink log;
};

TEST_F(FileIo, AtomicWriteReplacesAndLeavesOnlyTheFile) {
  std::string path = dir.File("save.dat");
  WriteFileAtomic(path, "first");
  // The explicit length of 6 keeps the zero byte and what follows it; without it the string would
  // end at "sec".
  WriteFileAtomic(path, std::string("sec\0nd", 6));
  EXPECT_EQ(dir.Read("save.dat"), std::string("sec\0nd", 6));
  EXPECT_EQ(dir.Names(), Names{"save.dat"});
  // Empty content is a valid write: it leaves an empty file rather than removing it.
  WriteFileAtomic(path, "");
  EXPECT_EQ(dir.Read("save.dat"), "");
}

TEST_F(FileIo, InterruptedWriteKeepsTheOldFileAndNoTemporary) {
  // One fault strikes before the data reaches the temporary and one after, so both a missing and a
  // complete temporary are covered.
  for (WriteFault fault : {WriteFault::BeforeWrite, WriteFault::AfterWrite}) {
    SCOPED_TRACE(static_cast<int>(fault));
    std::string path = dir.File("save.dat");
    WriteFileAtomic(path, "old");
    SetWriteFaultForTests(fault);
    try {
      WriteFileAtomic(path, "new");
      ADD_FAILURE() << "the write did not fail";
    } catch (const IOException& e) {
      // The error must name the file the caller asked for, not just the temporary.
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(dir.Read("save.dat"), "old");
    EXPECT_EQ(dir.Names(), Names{"save.dat"});
    // The fault is spent: the next write goes through.
    WriteFileAtomic(path, "again");
    EXPECT_EQ(dir.Read("save.dat"), "again");
  }
}

TEST_F(FileIo, RealFailuresThrowAndCleanUp) {
  dir.Write("plain", "x");
  // A file where the folder should be: the temporary cannot even be created.
  std::string underFile = dir.File("plain/save.dat");
  try {
    WriteFileAtomic(underFile, "data");
    ADD_FAILURE() << "the write did not fail";
  } catch (const IOException& e) {
    EXPECT_NE(std::string(e.what()).find(underFile), std::string::npos) << e.what();
    // The system's own reason must reach the message, here the text for ENOTDIR.
    EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
  }
  // A folder in the way of the rename: the temporary was written and must go.
  CreateDirectories(dir.File("taken"));
  EXPECT_THROW(WriteFileAtomic(dir.File("taken"), "data"), IOException);
  // Names lists the folder in sorted order, so this also shows that no temporary stayed behind.
  EXPECT_EQ(dir.Names(), (Names{"plain", "taken"}));
}

TEST_F(FileIo, ReadingAndQueries) {
  EXPECT_FALSE(ReadFileBytes(dir.File("missing")).has_value());

  std::string bytes(200000, '\0');
  // As 7 is odd, i * 7 runs through all 256 byte values before it repeats, so zero bytes and line
  // breaks are covered too.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes.at(i) = static_cast<char>(i * 7);
  WriteFileAtomic(dir.File("big"), bytes);
  EXPECT_EQ(ReadFileBytes(dir.File("big")).value(), bytes);

  EXPECT_TRUE(FileExists(dir.File("big")));
  // A folder exists but doesn't count as a file.
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_FALSE(FileExists(dir.File("missing")));

  DeleteFile(dir.File("big"));
  EXPECT_FALSE(FileExists(dir.File("big")));
  // Deleting what is already gone is no error, whereas a folder in its place is refused.
  EXPECT_NO_THROW(DeleteFile(dir.File("big")));
  EXPECT_THROW(DeleteFile(dir.path()), IOException);
}

TEST_F(FileIo, PathCombine) {
  const struct {
    const char *a, *b, *joined;
  } cases[] = {
      {"data", "prefs.json", "data/prefs.json"},
      {"data/", "prefs.json", "data/prefs.json"},
      {"/home/x", "/abs", "/abs"},
      {"", "prefs.json", "prefs.json"},
      {"data", "", "data"},
      {"/", "prefs.json", "/prefs.json"},
  };
  // A separator is added only where one is needed: "data/" gains no second slash and an empty side
  // gains none at all. An absolute second part replaces the first.
  for (const auto& c : cases) EXPECT_EQ(PathCombine(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST_F(FileIo, CreateDirectoriesMakesParentsAndRefusesAFileInTheWay) {
  std::string nested = dir.File("a/b/c");
  CreateDirectories(nested);
  // Repeating the call on an existing folder must succeed.
  CreateDirectories(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));

  dir.Write("file", "x");
  // The file blocks the path once as its last part and once as a parent.
  EXPECT_THROW(CreateDirectories(dir.File("file")), IOException);
  EXPECT_THROW(CreateDirectories(dir.File("file/sub")), IOException);
}

// A path that is no file of ours is damage to keep aside; a file that cannot be read is not.
TEST_F(FileIo, ReadsOnlyRegularFilesWithinTheLimitAndTellsDamageFromAccess) {
  CreateDirectories(dir.File("folder"));
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);  // no writer: a blocking open would hang here
  // One byte over the limit of 100 used below, and exactly at the limit of 101 in the later read.
  dir.Write("big", std::string(101, 'x'));
  dir.Write("fine", "ok");
  for (const char* name : {"folder", "pipe", "big"}) {
    SCOPED_TRACE(name);
    try {
      ReadFileBytes(dir.File(name), 100);
      ADD_FAILURE() << "read";
    } catch (const InvalidDataException& e) {
      EXPECT_NE(std::string(e.what()).find(dir.File(name)), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ReadFileBytes(dir.File("big"), 101).value(), std::string(101, 'x')) << "the limit itself is allowed";

  for (int error : {EACCES, EIO}) {
    SetReadFaultForTests(dir.File("fine"), error);
    EXPECT_THROW(ReadFileBytes(dir.File("fine")), IOException);
    // The check above would also accept an InvalidDataException if that type derives from
    // IOException. This second read tells them apart, so the narrower handler has to come first.
    try {
      ReadFileBytes(dir.File("fine"));
    } catch (const InvalidDataException&) {
      ADD_FAILURE() << "an access error is no damage";
    } catch (const IOException&) {
    }
  }
  // With the fault cleared the same file reads normally, so the errors came from the injected
  // fault and not from the file.
  SetReadFaultForTests("", 0);
  EXPECT_EQ(ReadFileBytes(dir.File("fine")).value(), "ok");
}

TEST_F(FileIo, LeftoverTemporariesOfDeadProcessesAreRemoved) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit skips the exit handlers and buffered output copied from the parent, so the child prints
  // nothing twice.
  if (child == 0) ::_exit(0);
  // Until it is waited for, an ended child still holds its id and could pass for a live process.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // its id now names no process
  const std::string dead = std::to_string(child);
  // The parent process stands for a live owner other than the test itself.
  const std::string live = std::to_string(::getppid());
  // Three of these must go: the two plain names with the dead id and the one with hexadecimal
  // digits after it. The rest stay because the owner lives, nothing precedes ".tmp-", the id is
  // not a number, the ending is not hexadecimal, or there is no suffix at all.
  for (const std::string& name : {"progress.dat.tmp-" + dead, "prefs.json.tmp-" + dead, "progress.dat.tmp-" + live,
                                   "notes.tmp-x" + dead, std::string("progress.dat"), ".tmp-" + dead,
                                   "missions.dat.tmp-" + dead + "-00ff3a9e5c1d7b42", "missions.dat.tmp-" + live + "-1a",
                                   "notes.tmp-" + dead + "-not-hex"})
    dir.Write(name, "x");
  EXPECT_EQ(RemoveLeftoverTemporaries(dir.path()).size(), 3u);
  EXPECT_EQ(dir.Names(), (Names{".tmp-" + dead, "missions.dat.tmp-" + live + "-1a", "notes.tmp-" + dead + "-not-hex",
                                "notes.tmp-x" + dead, "progress.dat", "progress.dat.tmp-" + live}));
  EXPECT_TRUE(log.Contains("progress.dat.tmp-" + dead));
}

// A temporary's name holds the process id, for the cleanup above, and random digits nobody can guess.
TEST_F(FileIo, TemporaryNamesCannotBeGuessed) {
  const std::string prefix = "a/b.tmp-" + std::to_string(::getpid()) + "-";
  const std::string first = TemporaryPathFor("a/b");
  const std::string second = TemporaryPathFor("a/b");
  for (const std::string& name : {first, second}) {
    // rfind with position 0 only tests the start of the name. It is an assertion because the
    // substr below throws on a name shorter than the prefix.
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const std::string random = name.substr(prefix.size());
    // Sixteen hexadecimal digits carry 64 bits.
    EXPECT_EQ(random.size(), 16u) << name;
    EXPECT_EQ(random.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
  }
  EXPECT_NE(first, second);
}

// Links planted in the data folder never carry a write, or a read, to another file.
TEST_F(FileIo, LinksInTheFolderAreNeverFollowed) {
  testing_support::TempFolder elsewhere;
  elsewhere.Write("target", "someone else's file");
  const std::string target = elsewhere.File("target");
  const std::string guessed = dir.File("save.dat.tmp-" + std::to_string(::getpid()));
  ASSERT_EQ(::symlink(target.c_str(), guessed.c_str()), 0) << "a link under the name an older writer would use";
  ASSERT_EQ(::symlink(target.c_str(), dir.File("save.dat").c_str()), 0);

  EXPECT_THROW(ReadFileBytes(dir.File("save.dat")), InvalidDataException) << "a link is no file of ours";
  // Links::Follow is the third argument, so the size limit has to be given as well. value_or turns
  // a missing file into a failed comparison instead of an exception.
  EXPECT_EQ(ReadFileBytes(dir.File("save.dat"), kMaxReadBytes, Links::Follow).value_or(""), "someone else's file")
      << "files the player names may be links";
  // The target is never created. An open that followed the link would report a missing file, which
  // callers take as nothing saved yet.
  ASSERT_EQ(::symlink(dir.File("nowhere").c_str(), dir.File("dangling").c_str()), 0);
  EXPECT_THROW(ReadFileBytes(dir.File("dangling")), InvalidDataException) << "a dangling link is no missing file";

  WriteFileAtomic(dir.File("save.dat"), "the save");
  // Renaming over a link replaces the link itself, so the file it pointed to keeps its content.
  EXPECT_EQ(elsewhere.Read("target"), "someone else's file");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("save.dat"))) << "the link was replaced, not followed";
  EXPECT_EQ(dir.Read("save.dat"), "the save");
  EXPECT_TRUE(std::filesystem::is_symlink(guessed)) << "the planted link is left alone";

  // Appends: a link or a pipe where the file should be is kept aside; a folder is refused.
  SetKeepAsideTimeForTests(DateTime(2025, 1, 1, 12, 0, 0));
  ASSERT_EQ(::symlink(target.c_str(), dir.File("log").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);  // no reader: a blocking open would hang here
  for (const char* name : {"log", "pipe"}) {
    SCOPED_TRACE(name);
    // The caller owns the returned descriptor and must close it.
    const int fd = OpenForAppend(dir.File(name));
    ASSERT_EQ(::write(fd, "line\n", 5), 5);
    ::close(fd);
    // Only the new line is there, so the append started a fresh file rather than writing through
    // the link or into the pipe.
    EXPECT_EQ(dir.Read(name), "line\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.File(name)));
    EXPECT_TRUE(log.Contains(dir.File(std::string(name) + ".corrupt-20250101T120000"), LogLevel::Error));
  }
  EXPECT_EQ(elsewhere.Read("target"), "someone else's file");
  CreateDirectories(dir.File("folder"));
  EXPECT_THROW(OpenForAppend(dir.File("folder")), IOException);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));

  // A folder of the data folder must be a real one.
  ASSERT_EQ(::symlink(elsewhere.path().c_str(), dir.File("shares").c_str()), 0);
  // The link leads to a real folder, so a check that followed it would accept it. The link itself
  // has to be examined.
  EXPECT_THROW(CreateRealFolder(dir.File("shares")), IOException);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("shares"))) << "left as it is";
  // By now save.dat is a regular file, since the write above replaced its link.
  EXPECT_THROW(CreateRealFolder(dir.File("save.dat")), IOException) << "a file in the way";
  CreateRealFolder(dir.File("real"));
  CreateRealFolder(dir.File("real"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("real")));
}

TEST_F(FileIo, KeepAsideNamesByTheWallClockNotTheGamesClock) {
  // Only the game's clock is moved to 2030; the time for kept files is left unset, so the name
  // must come from the wall clock.
  DateTime::SetNowForTests(DateTime(2030, 1, 2, 12, 0, 2));
  dir.Write("prefs.json", "bad");
  const int year = DateTime::WallClockNow().Year();
  const std::string kept = KeepAside(dir.File("prefs.json"), "bad");
  const std::string stamp = kept.substr(dir.File("prefs.json.corrupt-").size());
  // The following year is accepted too, in case the year turns between reading the clock and
  // naming the file.
  EXPECT_TRUE(stamp.starts_with(std::to_string(year)) || stamp.starts_with(std::to_string(year + 1))) << kept;
  EXPECT_EQ(KeptAside(), (Names{kept}));
}

TEST_F(FileIo, KeepAsideUsesTheLocalTimeAndNeverOverwrites) {
  SetKeepAsideTimeForTests(DateTime(2025, 3, 4, 5, 6, 7));
  std::string path = dir.File("missions.dat");
  const std::string expected[] = {
      path + ".corrupt-20250304T050607",
      path + ".corrupt-20250304T050607-2",
      path + ".corrupt-20250304T050607-3",
  };
  // All three rounds share one second, so the second and third must get -2 and -3. The numbered
  // contents show later that each kept file is still its own.
  for (int round = 0; round < 3; ++round) {
    dir.Write("missions.dat", "bad " + std::to_string(round));
    EXPECT_EQ(KeepAside(path, "truncated record"), expected[round]);
  }
  // The damaged file is moved, not copied, which frees the name for a new one.
  EXPECT_FALSE(FileExists(path));
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(ReadFileBytes(expected[round]).value(), "bad " + std::to_string(round)) << expected[round];

  // Each file kept aside logs exactly one error.
  ASSERT_EQ(log.Count(LogLevel::Error), 3);
  const std::string& line = log.Lines().back().text;
  // The closing quote matters: the kept name begins with the same path, so without the quote it
  // would match even if the original path were not logged.
  EXPECT_NE(line.find(path + "'"), std::string::npos) << line;
  EXPECT_NE(line.find(expected[2]), std::string::npos) << line;
  EXPECT_NE(line.find("truncated record"), std::string::npos) << line;

  // With nothing to move, the call throws rather than return a name that doesn't exist.
  EXPECT_THROW(KeepAside(dir.File("missing"), "gone"), IOException);
}

}  // namespace
}  // namespace engine
