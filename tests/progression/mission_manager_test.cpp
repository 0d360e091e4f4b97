/*
 * Runs the mission manager through simulated game starts and checks what it draws, restores, saves
 * and drops. Start replaces the manager under a chosen clock and scripted random draws, while the
 * file on disk stays between starts and links them. A listener records the outcome of each load
 * and save, and tests compare the file with the held missions as text dumps. From there the tests
 * cover periods, redraws, bus listeners, a clock set back, and damaged, unreadable or half-written
 * files.
 */
#include "progression/missions/mission_manager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/clr/date_time.h"
#include "engine/math/random.h"
#include "engine/persist/file_io.h"
#include "progression/missions/mission_factory.h"
#include "progression/missions/mission_kinds.h"
#include "progression/missions/mission_records.h"
#include "progression/missions/mission_store.h"
#include "../support/game_fixture.h"
#include "../support/nrbf_fixture.h"

using engine::DateTime;
using engine::GameObject;
using engine::MakePlain;
using engine::Object;
using engine::Ptr;
using engine::Random;
using engine::Ref;
using engine::TimeSpan;

namespace {

// Index into the allowed kinds 1, 2, 4, 5, 9, 12, 15, 16.
constexpr int kPickups = 5;   // kind 12
// These are positions in the list of allowed kinds, not kind numbers: a scripted draw of 6 picks
// the entry 15. Reordering that list would change what the scripts below produce.
constexpr int kRuns = 6;      // kind 15
constexpr int kScore = 7;     // kind 16
constexpr int kSwipes = 3;    // kind 5
constexpr int kTakedowns = 1; // kind 2

// Wednesday 4 March 2026.
DateTime Wednesday(int hour, int minute = 0) { return DateTime(2026, 3, 4, hour, minute, 0); }

// Keeps the current manager and the recorded store results. The mission file outlives a call to
// Start, so a test that wants a first start again has to remove the file itself.
class MissionManagerTest : public GameFixture {
 protected:
  // Outcome of one load or save. A start yields two, the load first and the save second, which is
  // why tests read stored[0] as the load and stored[1] as the save.
  struct Stored {
    bool success;
    std::string message;
  };
  std::vector<Stored> stored;

  // The base fixture is set up first, before the listener is added to the bus.
  void SetUp() override {
    GameFixture::SetUp();
    EventBus::Instance()->AddListener(GameEventId::MissionsStored,
                                      GameEventCallback::Of(engine::EventOwner(), [this](GameEvent& e) {
                                        stored.push_back({e.GetParam<bool>(EventKeys::Success),
                                                          e.GetParam<std::string>(EventKeys::Message)});
                                      }));
  }

  // A start of the game at `now`: a fresh manager wakes and refreshes; the one before it is gone.
  Ref<MissionManager> Start(DateTime now, std::vector<double> draws = {}) {
    // Two managers must not live side by side, or both sets of missions would hear events and
    // spoil the listener counts. Clock and draws are set before the new manager is created,
    // because its refresh uses both.
    if (manager != nullptr) Object::DestroyImmediate(manager->gameObject());
    DateTime::SetNowForTests(now);
    Random::ScriptForTests(std::move(draws));
    // Cleared here so that the list holds the results of this start alone.
    stored.clear();
    manager = GameObject::Create("Missions")->AddComponent<MissionManager>();
    Step();
    return manager;
  }

  // Parses the file and dumps it again, so comparisons are about the stored missions and not raw
  // bytes. A file that cannot be read gives the text "no file".
  std::string FileDump() {
    auto bytes = engine::ReadFileBytes(MissionStore::FilePath());
    return bytes ? DumpMissions(ReadMissionFile(*bytes)) : "no file";
  }
  // Same layout as FileDump, so the two strings are equal exactly when the file and the three
  // slots dump alike.
  std::string Slots() { return DumpMissions(MissionSaveData{{}, manager->slotMission1, manager->slotMission2, manager->weeklyMission}); }
  // Full paths of the files in the data folder that were set aside as damaged, recognised by the
  // marker in their names.
  std::vector<std::string> Aside() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataPath()))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) names.push_back(entry.path().string());
    return names;
  }

  Ref<MissionManager> manager;
};

}  // namespace

// Levels outside the table still give a mission: level 11 and level -1 both return one, with an
// error in the log. Unknown kinds, in contrast, return null.
TEST_F(MissionManagerTest, TheFactoryScalesTargetAndRewardByLevel) {
  struct Case {
    int kind, level;
    const char* cls;
    int target, coins;
  };
  for (const Case& c : {Case{12, 3, "PickupCountMission", 40, 125}, Case{2, 7, "TakedownCountMission", 105, 850},
                        Case{6, 9, "CleanStreakMission", 50, 1500}, Case{9, 1, "SpecialMoveMission", 62, 75},
                        Case{1, 0, "TreasureCountMission", 5, 50}, Case{18, 11, "MoveCountMission", 1500, 1000},
                        Case{18, -1, "MoveCountMission", 100, 50}}) {
    Ptr<Mission> m = MissionFactory::Create(c.kind, c.level);
    ASSERT_TRUE(m) << c.kind;
    EXPECT_STREQ(m->ClassName(), c.cls);
    EXPECT_EQ(m->Reward()->Amount(), c.coins) << c.kind << " at " << c.level;
    const std::string dump = DumpMissions(MissionSaveData{{}, m, {}, {}});
    // The spaces around the number matter: without the trailing one, a search for target=5 would
    // also match target=50.
    EXPECT_NE(dump.find(" target=" + std::to_string(c.target) + " "), std::string::npos) << dump;
  }
  EXPECT_TRUE(log().Contains("above the table", engine::LogLevel::Error));
  EXPECT_TRUE(log().Contains("below 0", engine::LogLevel::Error));
  EXPECT_EQ(static_cast<int>(MissionFactory::Create(1)->kind), 19) << "kind 1 reports 19";
  // Kind 21 is refused although some mission classes report it as their own kind, so not every
  // kind a class reports can be passed to the factory.
  for (int kind : {21, -1, 22}) EXPECT_EQ(MissionFactory::Create(kind), nullptr) << kind;
  EXPECT_TRUE(log().Contains("no mission for kind None", engine::LogLevel::Error));
}

// First start without a file; the next start restores the three with their counts; crossing the block's
// end draws two new four-hour missions and keeps the weekly one.
TEST_F(MissionManagerTest, FirstStartNextStartAndTheEndOfABlock) {
  // Each slot takes one leading number and then a kind index, in the order slot 1, slot 2, weekly.
  // 13:25 falls into the block from 12:00 to 16:00, and the week began on Monday 2 March.
  Start(Wednesday(13, 25), {0, kPickups, 0, kRuns, 7, kScore});
  EXPECT_TRUE(log().Contains("No mission file at", engine::LogLevel::Warning));
  ASSERT_EQ(stored.size(), 2u);
  // The failed load is the missing file; the save after it writes the new missions, which is why
  // the file equals the slots below.
  EXPECT_FALSE(stored[0].success);
  EXPECT_TRUE(stored[1].success) << stored[1].message;
  EXPECT_TRUE(manager->ready);
  EXPECT_STREQ(manager->slotMission1->ClassName(), "PickupCountMission");
  EXPECT_STREQ(manager->slotMission2->ClassName(), "RunCountMission");
  EXPECT_STREQ(manager->weeklyMission->ClassName(), "ScoreSumMission");
  EXPECT_EQ(manager->slotMission1->startTime, Wednesday(12));
  EXPECT_EQ(manager->slotMission2->expiryTime, Wednesday(16));
  EXPECT_EQ(manager->weeklyMission->startTime, DateTime(2026, 3, 2));
  EXPECT_EQ(manager->weeklyMission->expiryTime, DateTime(2026, 3, 9));
  EXPECT_EQ(FileDump(), Slots());

  EventBus::Instance()->Raise(GameEventId::PickupCollected);
  EventBus::Instance()->Raise(GameEventId::PickupCollected);
  EventBus::Instance()->Raise(GameEventId::RunStarted);
  // Counts reach the file through this call; without it the next start would restore whatever the
  // first start had saved.
  manager->Save();
  const std::string saved = Slots();
  EXPECT_NE(saved.find("PickupCountMission kind=12 done=0 reward=50"), std::string::npos) << saved;
  EXPECT_NE(saved.find("target=20 count=2"), std::string::npos) << saved;

  // One minute before the block ends nothing is redrawn, so no draws are scripted and both the
  // load and the save succeed.
  Start(Wednesday(15, 59));
  EXPECT_EQ(Slots(), saved) << "the same three, with their counts";
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_TRUE(stored[0].success && stored[1].success);
  EventBus::Instance()->Raise(GameEventId::PickupCollected);
  EXPECT_EQ(manager->slotMission1.As<PickupCountMission>()->count, 3) << "restored missions listen again";

  // At 16:10 the two missions that ended at 16:00 are replaced. Four draws cover two slots, and
  // none is left for the weekly mission, which must not be drawn again.
  Start(Wednesday(16, 10), {0, kSwipes, 0, kTakedowns});
  EXPECT_STREQ(manager->slotMission1->ClassName(), "SwipeCountMission");
  EXPECT_STREQ(manager->slotMission2->ClassName(), "TakedownCountMission");
  EXPECT_EQ(manager->slotMission1->startTime, Wednesday(16));
  EXPECT_EQ(manager->slotMission1->expiryTime, Wednesday(20));
  EXPECT_STREQ(manager->weeklyMission->ClassName(), "ScoreSumMission") << "the week has not ended";
  // Proves that the scripted draws were all used, so the refresh took no fewer than expected.
  EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
}

TEST_F(MissionManagerTest, BlocksCutTheDayInFourHoursAndWeeksStartOnMonday) {
  struct Case {
    DateTime now, block, week;
  };
  // The edges: a Sunday at 23:59 still belongs to the week of the 2nd, midnight on Monday opens a
  // new block and week together, and 1 January 2026 lies in a week that began on 29 December 2025.
  for (const Case& c : {Case{Wednesday(13, 25), Wednesday(12), DateTime(2026, 3, 2)},
                        Case{DateTime(2026, 3, 8, 23, 59, 0), DateTime(2026, 3, 8, 20, 0, 0), DateTime(2026, 3, 2)},
                        Case{DateTime(2026, 3, 9, 0, 0, 0), DateTime(2026, 3, 9), DateTime(2026, 3, 9)},
                        Case{DateTime(2026, 1, 1, 3, 0, 0), DateTime(2026, 1, 1), DateTime(2025, 12, 29)}}) {
    // Without the removal the missions of the previous case would be restored, and those still in
    // their period would be kept.
    std::filesystem::remove(MissionStore::FilePath());
    Start(c.now);
    EXPECT_EQ(manager->slotMission2->startTime, c.block) << c.now;
    EXPECT_EQ(manager->slotMission2->expiryTime, c.block + TimeSpan(4, 0, 0)) << c.now;
    EXPECT_EQ(manager->weeklyMission->startTime, c.week) << c.now;
  }
}

TEST_F(MissionManagerTest, TheDrawsNeverRepeatAKindUnlessAHundredRedrawsCollide) {
  // Only the kind is drawn again after a collision, not the leading number. Slot 2 reads 0, then
  // rejects pickups twice and takes runs; the weekly slot reads 7, rejects runs and pickups, and
  // takes score.
  Start(Wednesday(9), {0, kPickups, 0, kPickups, kPickups, kRuns, 7, kRuns, kPickups, kScore});
  EXPECT_EQ(static_cast<int>(manager->slotMission2->kind), 15);
  EXPECT_EQ(static_cast<int>(manager->weeklyMission->kind), 16);

  std::filesystem::remove(MissionStore::FilePath());
  std::vector<double> draws = {0, kPickups, 0};
  // One first draw plus 100 redraws, all pickups. The limit ends the search, so slot 2 accepts the
  // same kind as slot 1 instead of looping on.
  draws.insert(draws.end(), 101, kPickups);
  Start(Wednesday(9), draws);
  EXPECT_EQ(static_cast<int>(manager->slotMission2->kind), 12) << "the last draw stands";
}

// A dropped mission (a rejected draw, an expired slot, a slot replaced by a restore) is off the bus before it
// goes: only the missions in the slots hear events.
TEST_F(MissionManagerTest, OnlyTheMissionsHeldHearEvents) {
  auto bus = EventBus::Instance();
  // Two pickup missions are drawn and rejected for slot 2 here; had either stayed subscribed, the
  // count below would be above 1.
  Start(Wednesday(9), {0, kPickups, 0, kPickups, kPickups, kRuns, 7, kScore});
  bus->Raise(GameEventId::PickupCollected);
  EXPECT_EQ(bus->ListenerCount(GameEventId::PickupCollected), 1) << "the rejected pickup draws are gone";

  Start(Wednesday(14), {0, kSwipes, 0, kRuns});  // both four-hour missions expired at 12:00
  bus->Raise(GameEventId::PickupCollected);
  EXPECT_EQ(bus->ListenerCount(GameEventId::PickupCollected), 0) << "the expired pickup mission is gone";
  EXPECT_EQ(bus->ListenerCount(GameEventId::RunStarted), 1);

  // The same file again replaces the three held, while a card may still hold the old ones.
  const Ptr<RunCountMission> old = manager->slotMission2.As<RunCountMission>();
  manager->Load();
  bus->Raise(GameEventId::RunStarted);
  EXPECT_EQ(old->count, 0) << "the replaced mission no longer hears events";
  EXPECT_EQ(manager->slotMission2.As<RunCountMission>()->count, 1);
  EXPECT_EQ(bus->ListenerCount(GameEventId::RunStarted), 1);
  // One listener for each held kind; a Load that added the new missions without removing the old
  // ones would give 2.
  EXPECT_EQ(bus->ListenerCount(GameEventId::TouchReleased), 1);
  EXPECT_EQ(bus->ListenerCount(GameEventId::ScoreAdded), 1);
}

// Expiry alone would not catch this: at 9:00 a mission for 12:00 to 16:00 has not expired, yet its
// period lies ahead, so it is redrawn for 8:00 to 12:00.
TEST_F(MissionManagerTest, AClockSetBackRedrawsTheSlotsWhosePeriodHasNotBegun) {
  Start(Wednesday(13), {0, kPickups, 0, kRuns, 7, kScore});
  Start(Wednesday(9), {0, kSwipes, 0, kTakedowns});
  EXPECT_STREQ(manager->slotMission1->ClassName(), "SwipeCountMission");
  EXPECT_EQ(manager->slotMission1->startTime, Wednesday(8));
  EXPECT_STREQ(manager->weeklyMission->ClassName(), "ScoreSumMission") << "the week still holds now";

  // Now the week from 2 March lies ahead as well, so the weekly mission is also redrawn and the
  // script needs six draws instead of four.
  Start(DateTime(2026, 2, 27, 9, 0, 0), {0, kPickups, 0, kRuns, 7, kScore});  // the Friday before
  EXPECT_EQ(manager->weeklyMission->startTime, DateTime(2026, 2, 23));
}

TEST_F(MissionManagerTest, ADamagedFileIsKeptAsideAndTheGameStartsWithNewMissions) {
  const std::string sample = NrbfFixture("missions-sample.bin");
  // Three kinds of damage: a file cut in half, bytes that are no mission file, and a well-formed
  // sample of another kind of save.
  for (const std::string& damaged : {sample.substr(0, sample.size() / 2), std::string("\x13\x37 not a mission file"),
                                     NrbfFixture("progress-sample.bin")}) {
    // Files set aside by the previous round are removed first, so that exactly one is expected
    // each time.
    for (const std::string& old : Aside()) std::filesystem::remove(old);
    engine::WriteFileAtomic(MissionStore::FilePath(), damaged);
    Start(Wednesday(10));
    const std::vector<std::string> aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(*engine::ReadFileBytes(aside[0]), damaged) << "kept as it was";
    EXPECT_TRUE(log().Contains(aside[0], engine::LogLevel::Error)) << "the log says where it went";
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_FALSE(stored[0].success);
    EXPECT_TRUE(stored[1].success);
    EXPECT_EQ(FileDump(), Slots()) << "new missions in a new file";
  }
}

// An unreadable file may be perfectly intact, so it is neither set aside nor overwritten: the
// manager refuses to save, and the old content is still there once reading works again.
TEST_F(MissionManagerTest, AFileThatCannotBeReadIsNeverSavedOver) {
  Start(Wednesday(10));
  const std::string before = FileDump();
  engine::SetReadFaultForTests(MissionStore::FilePath(), EACCES);
  Start(Wednesday(10));
  // The fault is lifted before the file is examined, since FileDump reads the same path and would
  // otherwise report "no file".
  engine::SetReadFaultForTests("", 0);
  EXPECT_TRUE(Aside().empty()) << "a read error is no sign of damage";
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_FALSE(stored[1].success) << "the save is refused";
  EXPECT_EQ(FileDump(), before);
}

TEST_F(MissionManagerTest, ASaveCutOffLeavesTheOldFile) {
  Start(Wednesday(10), {0, kPickups, 0, kRuns, 7, kScore});
  const std::string before = FileDump();
  // Makes the held missions differ from the file; otherwise an unchanged file would prove nothing
  // about the failed saves.
  EventBus::Instance()->Raise(GameEventId::PickupCollected);
  for (const engine::WriteFault fault : {engine::WriteFault::BeforeWrite, engine::WriteFault::AfterWrite}) {
    stored.clear();
    // A fault affects a single write: it is set again each round, and the Save after the loop
    // succeeds without a reset.
    engine::SetWriteFaultForTests(fault);
    manager->Save();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].success);
    EXPECT_EQ(FileDump(), before);
  }
  manager->Save();
  EXPECT_NE(FileDump(), before);
  EXPECT_TRUE(engine::RemoveLeftoverTemporaries(dataPath()).empty()) << "no temporary left behind";
}

// A mission added outside the three slots moves from the active to the completed list when it is
// done. Kind 20 at level 0 needs one GoalReached event.
TEST_F(MissionManagerTest, RetiredMissionsLeaveTheActiveListAndTheBus) {
  Start(Wednesday(10), {0, kPickups, 0, kRuns, 7, kScore});
  auto added = MissionFactory::Create(20, 0);
  manager->AddMission(added);
  EventBus::Instance()->Raise(GameEventId::GoalReached);
  EXPECT_TRUE(added->done);
  EXPECT_EQ(manager->activeMissions.Count(), 0);
  ASSERT_EQ(manager->completedMissions.Count(), 1);
  EXPECT_TRUE(manager->completedMissions[0] == added);
  // Raised again after completion, so the listener count is read once the bus has gone through
  // another round of this event.
  EventBus::Instance()->Raise(GameEventId::GoalReached);
  EXPECT_EQ(EventBus::Instance()->ListenerCount(GameEventId::GoalReached), 0);
  ASSERT_NE(manager->ListenersOf(*added), nullptr) << "the entry itself stays";
  EXPECT_EQ(manager->ListenersOf(*added)->size(), 1u);
}
