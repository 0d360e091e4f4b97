/*
 * Runs the player's saved progress through real files and preferences, from earning and spending
 * coins to damaged, unreadable and missing saves. A test usually changes the live instance, then
 * calls Reloaded() to drop it and read again, so an expectation after a reload speaks of what
 * reached the disk and one on the held pointer speaks of memory. Install() puts a stored save in
 * place first, and the fault setters make a chosen read or write fail. The file and the
 * preferences are separate stores, so several tests pin the order in which the two are updated.
 */
#include "core/progress/player_progress.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>

#include "core/constants/preference_key.h"
#include "core/events/event_bus.h"
#include "core/progress/wearable_item.h"
#include "engine/clr/date_time.h"
#include "engine/clr/strings.h"
#include "engine/persist/file_io.h"
#include "engine/persist/player_prefs.h"
#include "../support/game_fixture.h"

using namespace engine;

namespace {

// Throws on a missing file so the test stops with its name, rather than going on to compare
// against empty bytes.
std::string Fixture(const std::string& name) {
  auto bytes = ReadFileBytes(std::string(BRINDLEFOX_SOURCE_DIR) + "/tests/fixtures/nrbf/" + name);
  if (!bytes) throw IOException("missing fixture " + name);
  return *bytes;
}

class PlayerProgressTest : public GameFixture {
 protected:
  // Writes the file and the flag together so both stores agree that a save exists. An instance
  // already in memory is not refreshed: call Reloaded() afterwards to see the fixture.
  void Install(const std::string& fixture) {
    WriteFileAtomic(PlayerProgress::FilePath(), Fixture(fixture));
    PlayerPrefs::SetInt(PreferenceKey::HasSaveFile, 1);
  }
  // A fresh process: the instance is forgotten and read back from the file.
  Ptr<PlayerProgress> Reloaded() {
    // The instance goes first, so that Instance() has to load again, and it does so against
    // freshly read preferences. Pointers taken before this call still refer to the forgotten
    // instance.
    PlayerProgress::ResetClassWide();
    PlayerPrefs::ReloadFromDisk();
    return PlayerProgress::Instance();
  }
};

TEST_F(PlayerProgressTest, CoinsSpendAndEvents) {
  auto p = PlayerProgress::Instance();
  std::vector<int> totals;
  auto listener = GameObject::Create("l");
  EventBus::Instance()->AddListener(GameEventId::CoinsChanged,
                                    GameEventCallback::Of(EventOwner::Of(listener), [&](GameEvent& e) {
                                      // The event carries the balance after the change, not the
                                      // amount gained or spent, hence 40 and then 0 below.
                                      totals.push_back(e.GetParam<int>(EventKeys::Total));
                                    }));
  p->AddCoins(0);
  p->AddCoins(-5);
  EXPECT_EQ(p->Coins(), 0);
  EXPECT_TRUE(totals.empty()) << "nothing added, nothing raised";
  p->AddCoins(40);
  // A spend is all or nothing: 41 from 40 is refused and takes nothing. A negative spend is
  // refused too, as subtracting -1 would add a coin. Neither refusal raises an event, so totals
  // holds just two entries.
  EXPECT_FALSE(p->SpendCoins(41, "draw"));
  EXPECT_TRUE(log().Contains("cannot spend 41", LogLevel::Error));
  EXPECT_FALSE(p->SpendCoins(-1, "refund"));
  EXPECT_TRUE(p->SpendCoins(40, "draw"));
  EXPECT_EQ(p->Coins(), 0);
  EXPECT_EQ(totals, (std::vector<int>{40, 0}));
  EXPECT_EQ(Reloaded()->Coins(), 0);
}

TEST_F(PlayerProgressTest, SavesBeforeNotifyingSoAFailingListenerCannotSkipTheSave) {
  ExpectException("listener failed");
  auto p = PlayerProgress::Instance();
  auto listener = GameObject::Create("l");
  EventBus::Instance()->AddListener(GameEventId::CoinsChanged,
                                    GameEventCallback::Of(EventOwner::Of(listener), [](GameEvent&) {
                                      throw InvalidOperationException("listener failed");
                                    }));
  EXPECT_NO_THROW(p->AddCoins(25)) << "the bus logs a listener's error";
  // The listener threw during AddCoins, so finding 25 in the file shows that the save did not
  // depend on the listeners finishing.
  EXPECT_EQ(Reloaded()->Coins(), 25);
}

TEST_F(PlayerProgressTest, UnlockIdsAreLowerCasedAndWearablesMapSpacesAndDashes) {
  auto p = PlayerProgress::Instance();
  int changes = 0;
  PlayerProgress::AddChangedHandler(EventOwner(), [&] { ++changes; });
  p->Unlock("Red-Hat");
  // Differs from the first id in case alone, so it lands on the same entry and the handler is not
  // called again.
  p->Unlock("red-hat");
  EXPECT_TRUE(p->IsItemUnlocked("red-hat"));
  EXPECT_EQ(*p->itemStates[0]->id, "red-hat") << "only the wearable rule replaces dashes";
  EXPECT_EQ(changes, 1) << "an existing id changes nothing";
  auto w = GameObject::Create("w")->AddComponent<WearableItem>();
  // Lower-cased first or last, the result is the same: the space and the dash both become
  // underscores, giving gold_fox_tail.
  w->itemName = "Gold Fox-Tail";
  EXPECT_EQ(w->Id(), "gold_fox_tail");
  EXPECT_FALSE(w->IsUnlocked());
  p->UnlockWearable(w);
  EXPECT_TRUE(w->IsUnlocked());
  // Lower-casing reaches past ASCII, so accented and Greek letters change as well.
  EXPECT_EQ(ToLowerInvariant("ÉCLAIR-Ω"), "éclair-ω");
}

TEST_F(PlayerProgressTest, LevelResultsMerge) {
  auto p = PlayerProgress::Instance();
  auto fresh = p->GetLevelResult("1-1");
  // A level never recorded still yields a result object, with -1 standing for no time yet.
  EXPECT_EQ(fresh->bestTime, -1.0f);
  EXPECT_FALSE(fresh->completed);
  struct Step {
    float time;
    bool noFail;
    float bestAfter;
  } steps[] = {{40, true, 40}, {35, false, 35}, {50, false, 35}, {0, false, 35}, {-1, false, 35}};
  for (const auto& s : steps) {
    LevelResult r;
    r.bestTime = s.time;
    r.completed = true;
    r.noFail = s.noFail;
    p->RecordLevelResult("1-1", r);
    EXPECT_EQ(p->GetLevelResult("1-1")->bestTime, s.bestAfter) << "after recording " << s.time;
  }
  EXPECT_TRUE(p->GetLevelResult("1-1")->noFail) << "a flag once set stays set";
  EXPECT_EQ(p->levelResults.Count(), 1);
  LevelResult early;
  early.bestTime = 0;
  early.completed = true;
  p->RecordLevelResult("1-2", early);
  EXPECT_EQ(p->GetLevelResult("1-2")->bestTime, -1.0f) << "a zero time never becomes a best time";
  EXPECT_EQ(Reloaded()->GetLevelResult("1-1")->bestTime, 35.0f);
}

TEST_F(PlayerProgressTest, AReloadReadsTheFileIntoTheSameInstanceAndKeepsItsListeners) {
  Ptr<PlayerProgress> held = PlayerProgress::Instance();
  held->AddCoins(40);
  held->Unlock("fox");
  held->coins = 7;  // changed without a save: the reload reads what the file holds
  held->itemStates.Clear();
  int changes = 0;
  auto owner = GameObject::Create("badge");
  PlayerProgress::AddChangedHandler(EventOwner::Of(owner), [&] { ++changes; });
  // Compared for inequality only; the test relies on the number changing with a load, not on its
  // value.
  const int generation = PlayerProgress::LoadGeneration();

  // Unlike Reloaded(), this keeps the object and refills it: 40 replaces the unsaved 7 and the
  // cleared "fox" returns.
  PlayerProgress::Load();
  EXPECT_TRUE(PlayerProgress::Instance() == held) << "whoever holds the progress keeps the live one";
  EXPECT_EQ(held->Coins(), 40);
  EXPECT_TRUE(held->IsItemUnlocked("fox"));
  EXPECT_EQ(changes, 1) << "listeners hear the reload";
  EXPECT_NE(PlayerProgress::LoadGeneration(), generation);
  held->Unlock("hat");
  EXPECT_EQ(changes, 2) << "and keep hearing later changes";
}

TEST_F(PlayerProgressTest, LegacyCoinsAreMigratedExactlyOnce) {
  Install("progress-empty.bin");
  auto p0 = Reloaded();
  // Saves 30 coins so the migration has a balance to add to: 30 + 120 = 150. Overwriting instead
  // of adding would give 120.
  p0->AddCoins(30);
  PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, 120);
  auto p = Reloaded();
  EXPECT_EQ(p->Coins(), 150);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoins, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoinsMigrated, -1), 120);
  EXPECT_EQ(Reloaded()->Coins(), 150);

  // The process died after the migrated progress was saved but before the preference was cleared.
  PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, 120);
  // Migrating a second time would give 270. The leftover preference is still cleared, so the
  // interrupted migration gets finished.
  EXPECT_EQ(Reloaded()->Coins(), 150) << "the file remembers the migration";
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoins, -1), 0);
}

TEST_F(PlayerProgressTest, CoinsStopAtTheLargestBalanceInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // A legacy balance at the bound migrated onto saved coins.
  Install("progress-empty.bin");
  // With 503 already saved, adding the largest int would overflow, so the sum has to be capped
  // before it is stored.
  Reloaded()->AddCoins(503);
  PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, kMax);
  EXPECT_EQ(Reloaded()->Coins(), kMax);
  EXPECT_EQ(Reloaded()->Coins(), kMax) << "saved at the bound, not wrapped";

  // Every later gain stops at the bound too; a spend then works from it.
  auto p = PlayerProgress::Instance();
  for (const int gain : {1, 500, kMax}) {
    p->AddCoins(gain);
    EXPECT_EQ(p->Coins(), kMax) << "after adding " << gain;
  }
  EXPECT_TRUE(p->SpendCoins(kMax, "draw"));
  EXPECT_EQ(p->Coins(), 0);
  p->AddCoins(kMax - 1);
  p->AddCoins(1);
  EXPECT_EQ(Reloaded()->Coins(), kMax) << "an exact sum to the bound is kept";
}

TEST_F(PlayerProgressTest, LegacyCoinsStayInThePreferenceUntilASaveHoldsThem) {
  Install("progress-empty.bin");
  PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, 500);
  // Spells out the steps of Reloaded() so the write fault can be set after the preferences are
  // read back and before Instance() loads and migrates.
  PlayerProgress::ResetClassWide();
  PlayerPrefs::ReloadFromDisk();
  SetWriteFaultForTests(WriteFault::AfterWrite);  // the migration's save fails
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 500);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoins, -1), 500) << "still the only record of the coins";
  // -1 is the default passed in, so it means the key was never written: the migration is noted
  // only once a save has succeeded.
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoinsMigrated, -1), -1);

  EXPECT_EQ(Reloaded()->Coins(), 500) << "the next start migrates again";
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoins, -1), 0);
  EXPECT_EQ(Reloaded()->Coins(), 500);

  // A folder where the file should be is set aside, so the first save can succeed.
  std::filesystem::remove(PlayerProgress::FilePath());
  std::filesystem::create_directory(PlayerProgress::FilePath());
  PlayerPrefs::SetInt(PreferenceKey::LegacyCoins, 70);
  EXPECT_EQ(Reloaded()->Coins(), 70);
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LegacyCoins, -1), 0);
  EXPECT_EQ(Reloaded()->Coins(), 70);
  EXPECT_EQ(KeptAside().size(), 1u);
}

TEST_F(PlayerProgressTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverWrittenOver) {
  Install("progress-sample.bin");
  // EACCES stands for a file that exists but may not be opened, which says nothing about its
  // contents, so it must not be treated as corrupt.
  SetReadFaultForTests(PlayerProgress::FilePath(), EACCES);
  auto p = Reloaded();
  EXPECT_FALSE(PlayerProgress::loaded());
  EXPECT_TRUE(log().Contains("Permission denied", LogLevel::Error));
  // Would normally save. With the load failed, writing would replace the real progress with a
  // nearly empty one.
  p->AddCoins(5);
  // Ends the fault before the test reads the file itself.
  SetReadFaultForTests("", 0);
  EXPECT_EQ(ReadFileBytes(PlayerProgress::FilePath()).value_or(""), Fixture("progress-sample.bin"));
  EXPECT_TRUE(KeptAside().empty());
  // As loaded() was false, this access tries the load again. 1530 is the fixture's own balance;
  // the 5 coins added meanwhile are not merged in.
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), 1530) << "the next access reads it";
}

TEST_F(PlayerProgressTest, TheFixturesLoadAsProgress) {
  Install("progress-sample.bin");
  auto p = Reloaded();
  // Copies the fields into the plain record that DumpProgress takes, so one text comparison covers
  // all five.
  PlayerProgressData data;
  data.coins = p->coins;
  data.counter = p->counter;
  data.namedCounts = p->namedCounts;
  data.itemStates = p->itemStates;
  data.levelResults = p->levelResults;
  EXPECT_EQ(DumpProgress(data), Fixture("progress-sample.txt"));
  Install("progress-shared.bin");
  EXPECT_GT(Reloaded()->itemStates.Count(), 3);
}

TEST_F(PlayerProgressTest, ACorruptFileIsKeptAsideNotOverwrittenAndNotReloaded) {
  // Fixes the clock so the kept file's name is known: noon on 1 January 2025 becomes the suffix
  // 20250101T120000.
  SetKeepAsideTimeForTests(DateTime(2025, 1, 1, 12, 0, 0));
  std::string bytes = Fixture("progress-sample.bin");
  bytes.resize(bytes.size() / 2);
  WriteFileAtomic(PlayerProgress::FilePath(), bytes);
  PlayerPrefs::SetInt(PreferenceKey::HasSaveFile, 1);
  auto p = Reloaded();
  EXPECT_EQ(p->Coins(), 0);
  // Contrast with the unreadable file: once the damaged one is set aside, the empty progress
  // counts as loaded and may be saved, which is why the 5 coins below survive a reload.
  EXPECT_TRUE(PlayerProgress::loaded());
  EXPECT_TRUE(log().Contains("could not read the progress file", LogLevel::Error));
  auto kept = ReadFileBytes(PlayerProgress::FilePath() + ".corrupt-20250101T120000");
  ASSERT_TRUE(kept.has_value()) << "the damaged file is kept aside";
  EXPECT_EQ(*kept, bytes);
  p->AddCoins(5);
  EXPECT_TRUE(PlayerProgress::Instance() == p) << "nothing is loaded twice";
  EXPECT_EQ(Reloaded()->Coins(), 5);
}

TEST_F(PlayerProgressTest, AnInterruptedSaveLeavesThePreviousFileReadable) {
  auto p = PlayerProgress::Instance();
  p->AddCoins(10);
  for (WriteFault fault : {WriteFault::BeforeWrite, WriteFault::AfterWrite}) {
    SetWriteFaultForTests(fault);
    // Each pass adds a coin in memory while its save fails, so memory reaches 10 + 1 + 1 = 12 and
    // the file stays at 10, whether the fault hits before or after the write.
    p->AddCoins(1);
    EXPECT_TRUE(log().Contains("could not save progress", LogLevel::Error));
  }
  EXPECT_EQ(p->Coins(), 12) << "the in-memory state stays";
  EXPECT_EQ(Reloaded()->Coins(), 10);
}

TEST_F(PlayerProgressTest, AMissingFileWhileThePreferenceSaysSavedIsAWarningAndAFreshFile) {
  PlayerPrefs::SetInt(PreferenceKey::HasSaveFile, 1);
  // The result is dropped on purpose: the first access is what looks for the file, warns and
  // creates a new one.
  PlayerProgress::Instance();
  EXPECT_TRUE(log().Contains("progress file is missing", LogLevel::Warning));
  EXPECT_TRUE(FileExists(PlayerProgress::FilePath()));
}

}  // namespace
