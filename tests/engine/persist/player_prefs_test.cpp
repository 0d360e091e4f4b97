/*
 * Checks that preferences set through static calls reach prefs.json at once and come back after a
 * simulated restart, and what happens when the file or folder is unusable. The static store, the
 * data folder setting and the fault hooks outlive a single test, so the fixture points them at a
 * fresh folder and resets them afterwards. A restart drops what is in memory, and the next access
 * loads the file again. Damaged content is moved aside under a timestamped name, while a file that
 * cannot be read is left alone and not overwritten.
 */
#include "engine/persist/player_prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/persist/data_folder.h"
#include "engine/persist/file_io.h"
#include "temp_folder.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetSink(&log);
    DataFolder::Set(dir.path());
    // The reset follows the folder change so that values loaded from an earlier test's folder
    // cannot answer for this one.
    PlayerPrefs::ResetForTests();
  }
  void TearDown() override {
    PlayerPrefs::ResetForTests();
    DataFolder::ResetForTests();
    SetWriteFaultForTests(WriteFault::None);
    SetReadFaultForTests("", 0);
    SetKeepAsideTimeForTests(std::nullopt);
    Debug::SetSink(nullptr);
  }
  // What a new process would see.
  static void Restart() { PlayerPrefs::ResetForTests(); }

  testing_support::TempFolder dir;
  CapturingLogSink log;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartInTheDocumentedFile) {
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetString("name", "Fen \xC3\xA9");
  // The exact text pins the format: entries in the order they were set rather than sorted, 0.1f
  // written as 0.1 and not as its longer double expansion, and UTF-8 bytes kept unescaped.
  EXPECT_EQ(dir.Read("prefs.json"),
            R"({"coins":{"type":"int","value":250},"volume":{"type":"float","value":0.1},)"
            "\"name\":{\"type\":\"string\",\"value\":\"Fen \xC3\xA9\"}}");

  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Fen \xC3\xA9");
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_EQ(dir.Names(), Names{"prefs.json"});
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(PlayerPrefsTest, FloatsReadBackToTheSame32Bits) {
  // These values sit at the edges of the format: a repeating fraction, negative zero, 2^24, the
  // largest finite magnitudes, the smallest normal and subnormal values, and both infinities,
  // which plain JSON numbers cannot express.
  const float cases[] = {0.1f,
                         1.0f / 3.0f,
                         -0.0f,
                         16777216.0f,
                         3.4028235e38f,
                         -FLT_MAX,
                         FLT_MIN,
                         std::numeric_limits<float>::denorm_min(),
                         1e-10f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < std::size(cases); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), cases[i]);
  // NaN is tested apart from the table because only its being NaN is required, not its exact bits.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Restart();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The default of 42 matches no case, so an entry that was lost or rejected shows up as a
    // mismatch.
    float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f);
    std::uint32_t want = 0, got = 0;
    // Comparing bits catches what == would miss: -0.0f equals 0.0f as a float but differs in the
    // sign bit.
    std::memcpy(&want, &cases[i], 4);
    std::memcpy(&got, &back, 4);
    EXPECT_EQ(got, want) << "case " << i << ": wrote " << cases[i] << ", read " << back;
  }
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 42.0f)));
}

TEST_F(PlayerPrefsTest, InterruptedWriteLeavesThePreviousValue) {
  // One fault strikes before the new bytes are written and the other after. In both cases the old
  // file has to stay whole and no temporary file may remain.
  for (WriteFault fault : {WriteFault::BeforeWrite, WriteFault::AfterWrite}) {
    SCOPED_TRACE(static_cast<int>(fault));
    log.Clear();
    // This write succeeds and puts 1 in the file, the value expected after the restart. The fault
    // is set only afterwards so that it hits the write of 2.
    PlayerPrefs::SetInt("level", 1);
    SetWriteFaultForTests(fault);
    PlayerPrefs::SetInt("level", 2);
    // The caller never sees the failure: it is logged and memory keeps the new value.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_TRUE(log.Contains("prefs.json", LogLevel::Error));
    EXPECT_EQ(dir.Names(), Names{"prefs.json"});

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
  }
}

TEST_F(PlayerPrefsTest, SaveWritesWhatAFailedWriteLost) {
  PlayerPrefs::SetInt("level", 1);
  // A fault affects one write only. The first SetInt of 2 fails, and the repeated one can then
  // reach the file without the fault being cleared.
  SetWriteFaultForTests(WriteFault::AfterWrite);
  PlayerPrefs::SetInt("level", 2);
  // Setting the same value again must not be skipped as unchanged while the file is behind.
  PlayerPrefs::SetInt("level", 2);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);

  SetWriteFaultForTests(WriteFault::BeforeWrite);
  PlayerPrefs::SetInt("level", 3);
  // Save has to retry the failed write of 3. Without it the restart would bring back 2, the last
  // value that reached the file.
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, ReadOfAnotherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("k", 5);
  // Values are not converted between types. An int 5 read as a float gives the default 2.5, not
  // 5.0, although HasKey still reports the key.
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), "dflt");
  EXPECT_TRUE(PlayerPrefs::HasKey("k"));

  // Setting a key with another type replaces both its type and its value, so the string "5" is no
  // longer readable as an int, even after a reload.
  PlayerPrefs::SetString("k", "5");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "5");
  PlayerPrefs::SetFloat("k", 5.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 5.0f);
}

TEST_F(PlayerPrefsTest, AtSignsReadAsUnderscoresEverywhere) {
  // Both spellings lead to one entry, stored under the underscore form: best@track@2 becomes
  // best_track_2. Writing, reading, testing and deleting must all apply the same mapping, or an
  // entry could be saved under a name that lookups miss.
  PlayerPrefs::SetInt("best@track@2", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("best_track_2"), 7);
  EXPECT_TRUE(PlayerPrefs::HasKey("best_track@2"));
  EXPECT_NE(dir.Read("prefs.json").find("\"best_track_2\""), std::string::npos) << dir.Read("prefs.json");

  PlayerPrefs::SetString("@", "x");
  EXPECT_EQ(PlayerPrefs::GetString("_"), "x");
  PlayerPrefs::DeleteKey("best_track_2");
  EXPECT_FALSE(PlayerPrefs::HasKey("best@track@2"));
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("best@track@2"));
  EXPECT_TRUE(PlayerPrefs::HasKey("@"));
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // Deleting an absent key has no effect on the others.
  PlayerPrefs::DeleteKey("never-there");
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // Deleting everything leaves a file holding an empty object instead of removing the file.
  EXPECT_EQ(dir.Read("prefs.json"), "{}");
}

TEST_F(PlayerPrefsTest, CorruptFileIsKeptAsideAndAFreshOneStarted) {
  // Each case is valid or broken at a different level: the JSON text, the top-level object, an
  // entry, its type or its value. 4294967296 is 2^32, above the int limit of 2147483647, and 1e300
  // is above the float limit of about 3.4e38. The last case also holds a good entry, "ok", to show
  // that one bad entry rejects the whole file.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not JSON", "{\"coins\": {\"type\": \"int\", \"val"},
      {"empty file", ""},
      {"not an object", "[1, 2]"},
      {"entry not an object", R"({"coins": 5})"},
      {"unknown type", R"({"coins": {"type": "bool", "value": true}})"},
      {"value of the wrong kind", R"({"coins": {"type": "int", "value": "5"}})"},
      {"int out of range", R"({"coins": {"type": "int", "value": 4294967296}})"},
      {"float out of range", R"({"coins": {"type": "float", "value": 1e300}})"},
      {"missing value", R"({"ok": {"type": "int", "value": 1}, "coins": {"type": "string"}})"},
  };
  SetKeepAsideTimeForTests(DateTime(2025, 1, 1, 12, 0, 0));
  const std::string aside = "prefs.json.corrupt-20250101T120000";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempFolder caseDir;
    DataFolder::Set(caseDir.path());
    // The reset comes before the file is written, which works because loading waits for the first
    // access.
    Restart();
    log.Clear();
    caseDir.Write("prefs.json", c.bytes);

    // This first read triggers the load, and with it the move of the bad file. Reading alone
    // creates no replacement, so only the kept-aside file is listed until a value is set.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("ok"));
    EXPECT_EQ(caseDir.Names(), Names{aside});
    EXPECT_EQ(caseDir.Read(aside), c.bytes);
    EXPECT_TRUE(log.Contains(caseDir.File(aside), LogLevel::Error));

    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_EQ(caseDir.Names(), (Names{"prefs.json", aside}));
    EXPECT_EQ(caseDir.Read("prefs.json"), R"({"fresh":{"type":"int","value":1}})");
    // The later save must not touch the kept-aside copy, which still holds the original bytes.
    EXPECT_EQ(caseDir.Read(aside), c.bytes);
  }
}

TEST_F(PlayerPrefsTest, AFolderOrPipeInPlaceIsKeptAsideAndAFileThatCannotBeReadStaysPut) {
  SetKeepAsideTimeForTests(DateTime(2025, 1, 1, 12, 0, 0));
  const std::string aside = "prefs.json.corrupt-20250101T120000";
  for (bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    testing_support::TempFolder caseDir;
    DataFolder::Set(caseDir.path());
    Restart();
    if (pipe) ASSERT_EQ(::mkfifo(caseDir.File("prefs.json").c_str(), 0644), 0);
    else CreateDirectories(caseDir.File("prefs.json"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);  // a blocking open of the pipe would hang here
    // The save needs the name prefs.json to be free again, so it shows that the folder or pipe was
    // really moved.
    PlayerPrefs::SetInt("coins", 2);
    EXPECT_EQ(caseDir.Names(), (Names{"prefs.json", aside}));
    EXPECT_TRUE(FileExists(caseDir.File("prefs.json"))) << "saves work again";
  }

  dir.Write("prefs.json", R"({"coins":{"type":"int","value":8}})");
  DataFolder::Set(dir.path());
  Restart();
  // The content here is valid but out of reach. Treating it as corrupt, or saving the empty
  // in-memory state over it, would lose the stored 8, so the following SetInt must leave the file
  // unchanged.
  SetReadFaultForTests(dir.File("prefs.json"), EACCES);
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
  PlayerPrefs::SetInt("coins", 1);
  EXPECT_TRUE(log.Contains("Permission denied", LogLevel::Error));
  EXPECT_EQ(dir.Names(), Names{"prefs.json"}) << "nothing kept aside";
  EXPECT_EQ(dir.Read("prefs.json"), R"({"coins":{"type":"int","value":8}})") << "nothing written over it";
}

TEST_F(PlayerPrefsTest, ReloadFromDiskSeesTheFileAsItIsNow) {
  PlayerPrefs::SetInt("coins", 1);
  dir.Write("prefs.json", R"({"coins":{"type":"int","value":8},"speed":{"type":"float","value":2}})");
  // A changed file is not noticed by itself: the value in memory stays 1 until the reload replaces
  // it with 8.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
  PlayerPrefs::ReloadFromDisk();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 8);
  // A float entry may be written as a whole number: 2 is accepted and read as 2.0f.
  EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 2.0f);
}

TEST_F(PlayerPrefsTest, UnusableDataFolderKeepsValuesInMemoryAndLogs) {
  dir.Write("plain", "x");
  // A regular file stands where a parent folder is needed, so plain/sub cannot be created and the
  // save has to fail.
  DataFolder::Set(dir.File("plain/sub"));
  Restart();
  PlayerPrefs::SetInt("coins", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(dir.Read("plain"), "x");
}

}  // namespace
}  // namespace engine
