/*
 * Checks the binary form of the mission save data in both directions. Fixture files are read,
 * dumped to text and written again, while data built in the tests is written and read back;
 * DumpMissions gives the text by which contents are compared. The other tests hand the reader
 * foreign, cut or altered bytes and the writer a mission it has no record for, and expect an
 * exception that tells what was wrong.
 */
#include "progression/missions/mission_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/progress/progress_records.h"
#include "engine/clr/exceptions.h"
#include "engine/serial/nrbf/writer.h"
#include "progression/missions/mission_kinds.h"
#include "../support/nrbf_fixture.h"

using engine::MakePlain;
using engine::Ptr;

namespace {

// Each name stands for a pair of files, the bytes in .bin and the expected dump in .txt, so a new
// entry needs both.
const char* const kMissionFixtures[] = {
    "missions-empty",   "missions-sample",  "missions-kinds-1", "missions-kinds-2",
    "missions-kinds-3", "missions-kinds-4", "missions-kinds-5", "missions-kinds-6",
    "missions-kinds-7", "missions-kinds-8", "missions-kinds-9",
};

}  // namespace

// Each holds what the formatter writes: a wrapped queue (kinds-3), an empty one and a null slot (kinds-9),
// a non-ASCII reward item (kinds-5), a negative count (kinds-6).
TEST(MissionRecords, EveryFixtureDumpsToItsText) {
  for (const std::string name : kMissionFixtures)
    EXPECT_EQ(DumpMissions(ReadMissionFile(NrbfFixture(name + ".bin"))), NrbfFixture(name + ".txt")) << name;
}

// Our writer lays a file out as the formatter does, so a copy is the same file byte for byte; only a queue
// the formatter had wrapped round its array (kinds-3) comes out unwrapped.
TEST(MissionRecords, OurCopyOfEveryFixtureIsTheSameFileAndReadsBackToTheSameDump) {
  for (const std::string name : kMissionFixtures) {
    const std::string original = NrbfFixture(name + ".bin");
    const std::string copy = WriteMissionFile(ReadMissionFile(original));
    if (name != "missions-kinds-3") {
      EXPECT_EQ(copy, original) << name;
    }
    // Also holds for kinds-3, whose bytes differ from the original: unwrapping the queue must keep
    // its items and their order.
    EXPECT_EQ(DumpMissions(ReadMissionFile(copy)), NrbfFixture(name + ".txt")) << name;
    // Unlike the comparison with the original, this has no exception, since after one pass the
    // queue is already unwrapped.
    EXPECT_EQ(WriteMissionFile(ReadMissionFile(copy)), copy) << name << ": a second copy changes nothing";
  }
}

TEST(MissionRecords, AMissionReadBackIsItsOwnClassAndNotListening) {
  const MissionSaveData data = ReadMissionFile(NrbfFixture("missions-kinds-3.bin"));
  const Ptr<TakedownBurstMission> burst = data.slotMission1.As<TakedownBurstMission>();
  ASSERT_TRUE(burst);
  // The file stores this queue wrapped round its array, yet it must come out in queue order,
  // oldest hit first.
  EXPECT_EQ(std::vector<float>(burst->hitTimes.begin(), burst->hitTimes.end()), (std::vector<float>{115, 117.75f, 119.5f}));
  EXPECT_TRUE(data.slotMission2.As<CleanRunMission>());
  EXPECT_TRUE(data.weeklyMission.As<TakedownAllMission>());
  // A date carries its kind besides its ticks; a reader that kept only the ticks would lose Local.
  EXPECT_EQ(data.weeklyMission->startTime.Kind(), engine::DateTimeKind::Local);
}

TEST(MissionRecords, TheSameMissionTwiceStaysOneObject) {
  MissionSaveData data;
  auto pickup = MakePlain<PickupCountMission>();
  pickup->target = 4;
  data.slotMission1 = pickup;
  data.weeklyMission = pickup;
  const MissionSaveData back = ReadMissionFile(WriteMissionFile(data));
  // This asks for identity, not equal contents. Two equal copies would fail, and after a restore
  // they would count separately.
  EXPECT_TRUE(back.slotMission1 == back.weeklyMission);
  EXPECT_EQ(back.slotMission1.As<PickupCountMission>()->target, 4);
}

// The mission reader allows the mission records and nothing else; the progress reader still refuses them.
TEST(MissionRecords, EachFileIsReadOnlyAgainstItsOwnRecords) {
  EXPECT_THROW(ReadMissionFile(NrbfFixture("progress-sample.bin")), engine::SerializationException);
  EXPECT_THROW(ReadProgressFile(NrbfFixture("missions-sample.bin")), engine::SerializationException);
  // FindClass answers -1 for a name the schema does not hold.
  EXPECT_EQ(MissionSchema().FindClass("NamedCount"), -1);
  EXPECT_EQ(MissionSchema().FindClass("PlayerProgressData"), -1);
  EXPECT_EQ(MissionSchema().ClassCount(), 2 + 25 + 1) << "ItemState, Reward, the mission classes and the root";
}

TEST(MissionRecords, ARootOfAnotherRecordIsAnInvalidCastNamingBoth) {
  namespace nrbf = engine::nrbf;
  nrbf::Graph g;
  // The graph is well formed and Reward is a class the mission schema allows, so the only thing
  // wrong is that it stands at the root.
  const nrbf::Handle root = g.AddClassObject(g.AddClass(
      {"Reward", std::string(kRecordLibrary), {{"amount", nrbf::TypeRef::Primitive(nrbf::PrimitiveType::Int32)},
                                                {"item", nrbf::TypeRef::Class("ItemState", std::string(kRecordLibrary))}}}));
  g.SetMember(root, 0, nrbf::Value::Int32(5));
  g.set_root(root);
  try {
    ReadMissionFile(nrbf::Writer().Write(g));
    // Without this the test would pass silently if no exception came, since the checks sit in the
    // catch block.
    ADD_FAILURE() << "a Reward read as a mission file";
  } catch (const engine::InvalidCastException& e) {
    EXPECT_NE(std::string(e.what()).find("'Reward'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'MissionSaveData'"), std::string::npos) << e.what();
  }
}

TEST(MissionRecords, EveryTruncatedFileIsASerializationError) {
  const std::string sample = NrbfFixture("missions-sample.bin");
  // Runs from the empty input to one byte short of the full file, so a cut inside a header, a
  // string or the end marker is covered alike.
  for (std::size_t n = 0; n < sample.size(); ++n)
    EXPECT_THROW(ReadMissionFile(std::string_view(sample).substr(0, n)), engine::SerializationException) << n;
}

// A date past the class library's last tick is the file's fault: the reader's own error, naming the date.
TEST(MissionRecords, ADateOutOfRangeIsASerializationError) {
  // One date is damaged per pass, so the message must name the right one and not merely the first.
  for (const bool start : {true, false}) {
    MissionSaveData data;
    auto mission = MakePlain<PickupCountMission>();
    mission->startTime = engine::DateTime(2026, 1, 2, 3, 4, 5);
    mission->expiryTime = engine::DateTime(2026, 1, 2, 7, 4, 5);
    data.slotMission1 = mission;
    std::string bytes = WriteMissionFile(data);
    // These are the eight bytes as the file holds them, so a search finds the date without knowing
    // the layout. Start and expiry lie four hours apart and therefore cannot be mistaken for each
    // other.
    const std::int64_t raw = (start ? mission->startTime : mission->expiryTime).ToBinaryRaw();
    const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&raw), sizeof raw));
    ASSERT_NE(at, std::string::npos);
    // In a binary DateTime the top two bits hold the kind and the other 62 the ticks. With those
    // 62 set the tick count is 4611686018427387903, past the last valid one, 3155378975999999999.
    const std::uint64_t pastTheEnd = 0x3FFF'FFFF'FFFF'FFFFull;
    // Replaces eight bytes with eight, so the rest of the file stays in place and only the date is
    // bad.
    bytes.replace(at, sizeof pastTheEnd, reinterpret_cast<const char*>(&pastTheEnd), sizeof pastTheEnd);
    try {
      ReadMissionFile(bytes);
      ADD_FAILURE() << "a date past the last tick was read";
    } catch (const engine::SerializationException& e) {
      EXPECT_NE(std::string(e.what()).find(start ? "start date" : "expiry date"), std::string::npos) << e.what();
    }
  }
}

TEST(MissionRecords, AMissionWithoutARecordClassIsRefusedWhenWritten) {
  MissionSaveData data;
  // The base class can be created but has no record in the schema, so the writer must refuse it
  // before a file comes out that could not be read back.
  data.slotMission1 = MakePlain<Mission>();
  EXPECT_THROW(WriteMissionFile(data), engine::SerializationException);
}
