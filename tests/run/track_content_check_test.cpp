/*
 * Runs the content check over the committed content, which must pass, and over copies broken in
 * one known way each, whose report must contain a given message. Tests that change content work on
 * a copy in a temporary folder: Edit parses one JSON file there, lets a lambda alter it and writes
 * it back before the check runs. Other tests call the check's parts directly on a small chunk
 * built in code, compare its cell table with the one the chunk build makes, and drive the chunk
 * chooser through the committed pool.
 */
#include "run/checks/track_content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "../engine/persist/temp_folder.h"
#include "../support/game_fixture.h"
#include "engine/clr/date_time.h"
#include "engine/persist/file_io.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/serial/json.h"
#include "run/checks/track_content_check_actors.h"
#include "entities/pickups/goal_pickup.h"
#include "entities/pickups/notifying_pickup.h"
#include "entities/pickups/simple_pickup.h"
#include "entities/pickups/treasure_chest.h"
#include "world/levels/level_definition.h"
#include "world/levels/level_descriptor.h"
#include "world/track/track_chunk.h"

namespace fs = std::filesystem;
using engine::json::Value;

namespace {

// The two literals are joined at compile time, so the macro must expand to a string literal. Tests
// only read from this folder; edits go to the copy in `dir_`.
const std::string kContent = BRINDLEFOX_SOURCE_DIR "/content";

// One issue per line, and an empty string when there are none. Tests search this text for a
// message or print it on failure.
std::string Joined(const std::vector<engine::ContentIssue>& issues) {
  std::string out;
  for (const auto& issue : issues) out += issue.ToString() + "\n";
  return out;
}

// The child object of a prefab file with the given id.
Value& Child(Value& prefab, const std::string& id) {
  // Only direct children of the root are searched. The result is a reference into the JSON tree,
  // so assigning to it changes the prefab that Edit writes back.
  for (Value& child : prefab["root"]["children"])
    if (child["id"] == id) return child;
  // FAIL cannot be used in a function that returns a value, so the failure is recorded and some
  // reference still has to be returned.
  ADD_FAILURE() << "no child " << id;
  return prefab;
}

// Turns t2_yard_a into a lane winding from (-4, 0), where its second guard then stands with its first
// waypoint, and puts the second waypoint at (4, row): row 5 is 29 steps along the lane, row 6 is 30.
void WindingLane(Value& chunk, int row) {
  // A row's text index minus 4 is its column. Row 0 takes 8 steps to column 4, two more lead
  // through row 1 to row 2, 8 go back to column -4 (18), two lead through row 3 to row 4 (20), and
  // 8 cross again (28). Row 5 at column 4 is then step 29 and row 6 step 30.
  chunk["root"]["components"][0]["fields"]["patternText"] =
      Value::array({".........", "########.", ".........", ".########", ".........", "########.", ".........",
                    ".........", ".........", ".........", ".........", "........."});
  // Positions are in world units, nine to a cell, so -36 and 36 are columns -4 and 4. The guard
  // and its first waypoint share a cell, which makes the second waypoint the only one with a
  // distance to cover.
  Child(chunk, "g2")["position"] = Value::array({-36, 0, 0});
  Child(chunk, "g2/a")["position"] = Value::array({-36, 0, 0});
  Child(chunk, "g2/b")["position"] = Value::array({36, 0, row * 9});
}

// A child of `root` named `name` with a T, standing on the cell (x, row).
template <class T>
void Place(const engine::Ref<engine::GameObject>& root, const std::string& name, int x, int row) {
  // Cell (-2, 1), for example, becomes position (-18, 0, 9). The cell is not checked against the
  // chunk, which lets a test place things outside it on purpose.
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
  go->transform()->SetParent(root->transform());
  go->transform()->set_position({x * 9.0f, 0, row * 9.0f});
  go->AddComponent<T>();
}

// Edit and `dir_` are public because the cases reach them through a TrackContentCheckTest
// reference. A test body belongs to a derived class, which may not use protected members through a
// reference to its base.
class TrackContentCheckTest : public GameFixture {
 public:
  // A copy of the committed content with one file edited as JSON.
  void Edit(const std::string& file, const std::function<void(Value&)>& change) {
    const std::string path = dir_.File("Resources/" + file);
    Value v = engine::json::Parse(engine::ReadFileBytes(path).value());
    change(v);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the check reads the file.
    std::ofstream(path) << engine::json::Dump(v, true);
  }
  engine::testing_support::TempFolder dir_;
};

// The baseline for the cases below: with no issue in the committed content, a message that turns
// up in an edited copy comes from the edit.
TEST_F(TrackContentCheckTest, TheCommittedContentIsSound) {
  const auto issues = TrackContentCheck::Run(kContent);
  EXPECT_TRUE(issues.empty()) << Joined(issues);
}

TEST_F(TrackContentCheckTest, EachFaultIsReportedWithItsFile) {
  // `what` is printed when a case fails, `breakIt` edits a fresh copy of the content, and
  // `expected` is a piece of the report, not the whole of it.
  struct Case {
    const char* what;
    std::function<void(TrackContentCheckTest&)> breakIt;
    const char* expected;
  };
  // Returns the edit itself, to be passed on to Edit. The name is captured by value because the
  // returned lambda outlives this call.
  auto dropChunk = [](const std::string& name) {
    return [name](Value& v) {
      Value& all = v["fields"]["AllChunks"];
      for (auto it = all.begin(); it != all.end(); ++it)
        if ((*it)["asset"] == "Chunks/" + name) {
          // Erasing invalidates the iterator, so the search stops right away.
          all.erase(it);
          return;
        }
      // Reached only if no entry matched. Without it, a renamed chunk would leave the content
      // intact and the case would fail with a puzzling report.
      FAIL() << name << " is not in the definition";
    };
  };
  // Shared by two cases: the same edit must be reported once for the endless track and once for a
  // level that relies on the track's opening chunk for its gate.
  auto dropStartGate = [](TrackContentCheckTest& t) {
    t.Edit("Track/StartArea.prefab.json", [](Value& v) {
      Value& children = v["root"]["children"];
      for (auto it = children.begin(); it != children.end(); ++it)
        if ((*it)["id"] == "gate") {
          children.erase(it);
          return;
        }
      FAIL() << "the start area has no gate";
    });
  };
  // To add a case, give it one edit and a message specific enough that no other issue of the same
  // copy could match it.
  const Case cases[] = {
      {"a tier without the (1, 0) transition",
       [&](TrackContentCheckTest& t) { t.Edit("Levels/definition.asset.json", dropChunk("t2_gate_out")); },
       "Resources/Levels/definition.asset.json: AllChunks: tier 2 has no chunk entering with profile 1 and leaving "
       "with profile 0, which the chooser asks for after exit profile 1"},
      {"the milestone's exit profile with no follower",
       [&](TrackContentCheckTest& t) { t.Edit("Levels/definition.asset.json", dropChunk("t1_bridge_end")); },
       "tier 1 has no chunk entering with profile 2 and leaving with profile 0"},
      {"a level without chunks",
       [](TrackContentCheckTest& t) {
         // The edit is in the level's prefab, but the message is expected under the set that lists
         // the level, with its index there.
         t.Edit("Levels/meadow_2.prefab.json", [](Value& v) { v["root"]["components"][0]["fields"]["chunks"] = Value::array(); });
       },
       "Resources/Levels/Sets/meadow.asset.json: meadow_2: levels[1]: level 'meadow_2' has no chunks"},
      {"three special chunks",
       [](TrackContentCheckTest& t) {
         // Removes the entry at index 3, leaving three, so tier 3 is the one without a special
         // chunk.
         t.Edit("Levels/definition.asset.json", [](Value& v) { v["fields"]["SpecialChunks"].erase(3); });
       },
       "SpecialChunks: missing special chunk for tier 3"},
      {"no level definition",
       [](TrackContentCheckTest& t) { fs::remove(t.dir_.File("Resources/Levels/definition.asset.json")); },
       "Resources/Levels/definition.asset.json: missing: the track needs this LevelDefinition"},
      {"a short pattern row",
       [](TrackContentCheckTest& t) {
         // Eight dots in place of nine characters.
         t.Edit("Chunks/t0_meadow_a.prefab.json",
                [](Value& v) { v["root"]["components"][0]["fields"]["patternText"][3] = "........"; });
       },
       "Resources/Chunks/t0_meadow_a.prefab.json: t0_meadow_a: patternText: row 3 has 8 characters; a row has 9"},
      {"a seam that does not match its profile",
       [](TrackContentCheckTest& t) {
         // Only the declared profile changes. The pattern stays as it was, so its exit row no
         // longer fits what the chunk claims.
         t.Edit("Chunks/t0_narrows.prefab.json", [](Value& v) { v["root"]["components"][0]["fields"]["ExitProfile"] = 0; });
       },
       "t0_narrows: ExitProfile: the exit row (row 7) is not open at column 0 as profile 0 needs"},
      {"a missing tile",
       [](TrackContentCheckTest& t) { fs::remove(t.dir_.File("Resources/Tiles/floor_t2_odd.prefab.json")); },
       "Resources/Tiles/floor_t2_odd.prefab.json: missing"},
      {"two sets with one id",
       [](TrackContentCheckTest& t) {
         t.Edit("Levels/Sets/keep.asset.json", [](Value& v) { v["fields"]["setId"] = "meadow"; });
       },
       "Resources/Levels/Sets/keep.asset.json: setId: set id 'meadow' is also used by"},
      {"a level without a guard",
       [](TrackContentCheckTest& t) {
         // The chunk list is cut down to the goal chunk alone, so the level is not empty and gets
         // past the case above, but has no guard left.
         t.Edit("Levels/meadow_1.prefab.json", [](Value& v) {
           v["root"]["components"][0]["fields"]["chunks"] =
               Value::array({Value{{"object", "goal"}, {"type", "TrackChunk"}}});
         });
       },
       "Resources/Levels/Sets/meadow.asset.json: meadow_1: levels[0]: level 'meadow_1' has no guard to sneak past"},
      {"the track's opening chunk without its gate (the endless track)",
       dropStartGate,
       "Resources/Systems/Track.prefab.json: Track: SceneChunks: no scene chunk holds a start gate the player cannot "
       "walk around"},
      {"the track's opening chunk without its gate (a level)",
       dropStartGate,
       "keep_2: levels[1]: level 'keep_2' has no start gate: neither the track's scene chunks nor its first chunk"},
      {"a gate beside an open cell",
       [](TrackContentCheckTest& t) {
         // Indexes 3 to 5 are open, which are columns -1 to 1. The message names column -1, the
         // leftmost of them.
         t.Edit("Track/StartArea.prefab.json",
                [](Value& v) { v["root"]["components"][0]["fields"]["patternText"][3] = "###...###"; });
       },
       "Resources/Systems/Track.prefab.json: Track/StartArea/StartGate: group: the player can walk around the gate "
       "through column -1 of row 3"},
      {"a gate of another actor kind",
       [](TrackContentCheckTest& t) {
         t.Edit("Track/StartArea.prefab.json",
                [](Value& v) { Child(v, "gate")["components"][0]["fields"]["kind"] = 1; });
       },
       "Track/StartArea/StartGate: kind: a start gate needs actor kind 3"},
      {"a guard's missing waypoint",
       [](TrackContentCheckTest& t) {
         // The entry is set to null and not erased, so the list keeps its length and the message
         // can name index 0.
         t.Edit("Chunks/t1_crates.prefab.json", [](Value& v) {
           Child(v, "g1")["overrides"]["."]["EnemyCharacter"]["waypoints"][0] = nullptr;
         });
       },
       "Resources/Chunks/t1_crates.prefab.json: t1_crates/Guard1: waypoints[0]: missing waypoint"},
      {"a waypoint on a crate",
       [](TrackContentCheckTest& t) {
         // -27 and 18 are column -3 and row 2. The route is sought from the cell of the guard's
         // other waypoint, column -4, row 5.
         t.Edit("Chunks/t1_crates.prefab.json",
                [](Value& v) { Child(v, "g1/b")["position"] = Value::array({-27, 0, 18}); });
       },
       "Resources/Chunks/t1_crates.prefab.json: t1_crates/Guard1: waypoints[1]: no route from column -4, row 5 to "
       "waypoint 'Guard1 WaypointB' at column -3, row 2 within 29 steps"},
      {"a waypoint beyond the search bound",
       [](TrackContentCheckTest& t) {
         // Thirty steps, one more than the bound. The test after this one covers the 29 that still
         // pass.
         t.Edit("Chunks/t2_yard_a.prefab.json", [](Value& v) { WindingLane(v, 6); });
       },
       "t2_yard_a/Guard2: waypoints[1]: no route from column -4, row 0 to waypoint 'Guard2 WaypointB' at column 4, "
       "row 6 within 29 steps"},
      {"a waypoint above its ground",
       [](TrackContentCheckTest& t) {
         // The height of 9 is one level up, while the ground at column 4, row 5 is at level 0.
         t.Edit("Chunks/t1_crates.prefab.json",
                [](Value& v) { Child(v, "g1/b")["position"] = Value::array({36, 9, 45}); });
       },
       "t1_crates/Guard1: waypoints[1]: waypoint 'Guard1 WaypointB' stands at height level 1, but the ground at "
       "column 4, row 5 is at level 0"},
      {"a lookout without its head",
       [](TrackContentCheckTest& t) {
         t.Edit("Chunks/t2_yard_a.prefab.json",
                [](Value& v) { Child(v, "g2")["overrides"]["."]["LookoutEnemy"]["head"] = nullptr; });
       },
       "Resources/Chunks/t2_yard_a.prefab.json: t2_yard_a/Guard2: head: a lookout needs a head"},
      {"a lookout without its target",
       [](TrackContentCheckTest& t) {
         // Here the key is erased, where the head above is set to null; either way the lookout
         // ends up without the reference and must be reported.
         t.Edit("Chunks/t3_spine.prefab.json",
                [](Value& v) { Child(v, "g2")["overrides"]["."]["LookoutEnemy"].erase("lookTarget"); });
       },
       "Resources/Chunks/t3_spine.prefab.json: t3_spine/Guard2: lookTarget: a lookout needs a target"},
      {"a restricted guard on open floor alone",
       [](TrackContentCheckTest& t) {
         // Row 7 becomes open floor from side to side, so the patrol no longer has to cross a cell
         // of code 2.
         t.Edit("Chunks/t1_hedges.prefab.json",
                [](Value& v) { v["root"]["components"][0]["fields"]["patternText"][7] = "........."; });
       },
       "Resources/Chunks/t1_hedges.prefab.json: t1_hedges/Guard2: waypoints: a restricted guard whose patrol needs "
       "no cell of code 2"},
      {"a path follower's waypoint over a gap",
       [](TrackContentCheckTest& t) {
         // Column -4, row 5 again, but in this chunk that cell is a gap.
         t.Edit("Chunks/t2_corridor.prefab.json",
                [](Value& v) { Child(v, "g1/b")["position"] = Value::array({-36, 0, 45}); });
       },
       "Resources/Chunks/t2_corridor.prefab.json: t2_corridor/Guard1: waypoints[1]: waypoint 'Guard1 WaypointB' "
       "at column -4, row 5 is over a gap, where this guard cannot warp"},
      {"a prefab named apart from its file",
       [](TrackContentCheckTest& t) {
         // The file keeps its name while the root object gets another. The message shows that a
         // chunk's path is made from the object's name, so the two must agree.
         t.Edit("Chunks/t3_spine.prefab.json", [](Value& v) { v["root"]["name"] = "t3_spine_x"; });
       },
       "chunk 't3_spine_x' is chosen as 'Chunks/t3_spine_x', which names no such prefab"},
  };
  for (const Case& c : cases) {
    // Each case starts from a clean copy, or the edits of earlier cases would pile up and could
    // supply the message a later one looks for.
    fs::remove_all(dir_.path());
    fs::copy(kContent, dir_.path(), fs::copy_options::recursive);
    c.breakIt(*this);
    const std::string report = Joined(TrackContentCheck::Run(dir_.path()));
    // Searching for a substring tolerates further issues that the same edit brings about. EXPECT
    // lets the remaining cases run after a failure.
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << ":\n" << report;
  }
}

// Between 29 and 30 steps lies the path finding's search bound.
TEST_F(TrackContentCheckTest, ARouteOfTwentyNineStepsIsWithinReach) {
  fs::copy(kContent, dir_.path(), fs::copy_options::recursive);
  Edit("Chunks/t2_yard_a.prefab.json", [](Value& v) { WindingLane(v, 5); });
  const std::string report = Joined(TrackContentCheck::Run(dir_.path()));
  // Only this guard's absence from the report is asked for, since the new pattern may well upset
  // other objects of the chunk.
  EXPECT_EQ(report.find("t2_yard_a/Guard2"), std::string::npos) << report;
}

// Every kind of pickup on every cell the player cannot enter is named with its chunk and cell; pickups on
// cells it enters, and the chunk's other objects wherever they stand, are not.
TEST_F(TrackContentCheckTest, APickupThePlayerCannotReachIsNamedWithItsCell) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Yard");
  root->SetActive(false);  // never awoken, as the check's own copies
  engine::Ref<TrackChunk> chunk = root->AddComponent<TrackChunk>();
  // The chunk object itself is an entity on a blocked cell (column 0, row 0), but no pickup.
  chunk->patternText = {"....#....", "..#x_c...", "...h^H...", "........."};
  // Columns are text index minus 4. Row 1 holds '#' at -2, 'x' at -1, '_' at 0 and 'c' at 1, one
  // pickup on each; row 2 holds 'h' at -1, '^' at 0 and 'H' at 1.
  Place<SimplePickup>(root, "OnWall", -2, 1);
  Place<TreasureChest>(root, "OnNoEntry", -1, 1);
  Place<NotifyingPickup>(root, "OverGap", 0, 1);
  Place<GoalPickup>(root, "OnCrate", 1, 1);
  // The pattern has rows 0 to 3 and columns -4 to 4, so row 4 and column 5 are each the first cell
  // outside.
  Place<SimplePickup>(root, "PastTheEnd", 0, 4);
  Place<SimplePickup>(root, "BesideTheTrack", 5, 0);
  // This pickup and the three after it stand on cells the player can enter, so none of their names
  // may appear among the issues.
  Place<SimplePickup>(root, "OnFloor", 0, 3);
  Place<TreasureChest>(root, "InHedge", -1, 2);
  Place<NotifyingPickup>(root, "OnStep", 0, 2);
  Place<GoalPickup>(root, "OnSlab", 1, 2);

  std::vector<engine::ContentIssue> issues;
  track_check::CheckActors(chunk, track_check::BuildCellTable(chunk->patternText), {"yard.prefab.json", "Yard"}, issues);
  std::set<std::string> found;
  for (const auto& issue : issues) found.insert(issue.ToString());
  const std::string head = "yard.prefab.json: Yard/";
  const std::string body = ": position: the player cannot reach this ";
  // Equality checks both sides at once: the six unreachable pickups are named, and neither the
  // four reachable ones nor the chunk object is. '#' and 'c' give code -1, 'x' gives -2, and the
  // gap has a wording of its own.
  EXPECT_EQ(found, (std::set<std::string>{
                       head + "OnWall" + body + "SimplePickup: it stands on a blocked cell (code -1) at column -2, row 1",
                       head + "OnNoEntry" + body + "TreasureChest: it stands on a blocked cell (code -2) at column -1, row 1",
                       head + "OverGap" + body + "NotifyingPickup: it stands over a gap at column 0, row 1",
                       head + "OnCrate" + body + "GoalPickup: it stands on a blocked cell (code -1) at column 1, row 1",
                       head + "PastTheEnd" + body + "SimplePickup: it stands outside its chunk, at column 0, row 4",
                       head + "BesideTheTrack" + body + "SimplePickup: it stands outside its chunk, at column 5, row 0",
                   }));
}

// A pickup moved onto a crate of a committed chunk is reported against the file that authored it.
TEST_F(TrackContentCheckTest, AnUnreachableCoinInTheContentFailsTheCheck) {
  fs::copy(kContent, dir_.path(), fs::copy_options::recursive);
  // -27 and 45 are column -3 and row 5. The edit is made in the start area's prefab, while the
  // message comes under the track prefab, with StartArea as a step in the object's path.
  Edit("Track/StartArea.prefab.json", [](Value& v) { Child(v, "pickup/coin2")["position"] = Value::array({-27, 0, 45}); });
  const std::string report = Joined(TrackContentCheck::Run(dir_.path()));
  EXPECT_NE(report.find("Resources/Systems/Track.prefab.json: Track/StartArea/Coin: position: the player cannot reach "
                        "this SimplePickup: it stands on a blocked cell (code -1) at column -3, row 5"),
            std::string::npos)
      << report;
}

// The check reads cell codes and heights off the pattern text; the chunk build must agree on every cell of
// every committed chunk (a start gate's cell aside, which the gate marks).
TEST_F(TrackContentCheckTest, TheCellTableIsWhatTheChunkBuildMakes) {
  // Mounting comes first, because the loads below look prefabs up by their path inside the mounted
  // content.
  engine::ContentLoader::Mount(kContent);
  std::vector<engine::Ref<TrackChunk>> chunks;
  // Takes a path without suffix and collects the chunks of an instantiated copy. A failed ASSERT
  // leaves only this lambda, so the walk goes on with the next prefab and the test still fails.
  auto add = [&](const std::string& path) {
    engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>(path);
    ASSERT_NE(prefab, nullptr) << path;
    engine::Ref<engine::GameObject> copy = engine::Instantiate(prefab);
    // A level prefab contributes all the chunks it lists, any other prefab its own chunk
    // component. If that component is absent, the null is caught in the loop below.
    if (engine::Ref<LevelDescriptor> level = copy->GetComponent<LevelDescriptor>(); level != nullptr)
      for (const auto& chunk : level->chunks) chunks.push_back(chunk);
    else chunks.push_back(copy->GetComponent<TrackChunk>());
  };
  const std::string resources = kContent + "/Resources/";
  for (const char* folder : {"Chunks", "Levels"})
    for (const auto& entry : fs::recursive_directory_iterator(resources + folder)) {
      const std::string file = entry.path().string();
      const std::string suffix = ".prefab.json";
      // Keeps only files ending in the suffix, which passes over the .asset.json files of the
      // level sets. The folder prefix and the suffix are then cut off:
      // ".../Resources/Chunks/t1_crates.prefab.json" becomes "Chunks/t1_crates".
      if (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        add(file.substr(resources.size(), file.size() - resources.size() - suffix.size()));
    }
  // The start area lies outside both folders, so it is added by hand.
  add("Track/StartArea");
  // Guards against a walk that finds little or nothing, after which the loop below would pass
  // without comparing much.
  ASSERT_GT(chunks.size(), 30u);
  for (const auto& chunk : chunks) {
    ASSERT_NE(chunk, nullptr);
    SCOPED_TRACE(chunk->gameObject()->name());
    const track_check::CellTable table = track_check::BuildCellTable(chunk->patternText);
    // Fatal, because the row loop below runs on the chunk's length and would otherwise compare a
    // table of another size.
    ASSERT_EQ(table.rows, chunk->Length);
    // The loops go one cell past each edge, rows -1 and Length and columns -5 and 5, so the
    // answers for cells outside the chunk have to agree too.
    for (int row = -1; row <= chunk->Length; ++row)
      for (int x = -5; x <= 5; ++x) {
        // -3 is the code a start gate puts on its cell, which the pattern text cannot show. The
        // height is compared even there.
        if (chunk->GetCellCode(x, 0, row) != -3) {
          EXPECT_EQ(table.Code(x, row), chunk->GetCellCode(x, 0, row)) << x << ", " << row;
        }
        EXPECT_EQ(table.Height(x, row), chunk->GetHeight(x, 0, row)) << x << ", " << row;
      }
  }
}

// The chooser run over the committed pool through every tier and milestone never falls back.
TEST_F(TrackContentCheckTest, TheCommittedPoolAlwaysHasANextChunk) {
  engine::ContentLoader::Mount(kContent);
  engine::Ref<LevelDefinition> definition = engine::Resources::Load<LevelDefinition>("Levels/definition");
  ASSERT_NE(definition, nullptr);
  // A fixed moment, moved on only by the loop below, keeps the time the same from one test run to
  // the next.
  engine::DateTime::SetNowForTests(engine::DateTime(2025, 6, 1, 9, 0, 0));
  definition->ResetChunkChoice();
  std::set<std::string> seen;
  for (int call = 0; call < 400; ++call) {
    // Jumps over the long stretch in between, so that 400 calls are enough to reach the later
    // tiers. The jump needs the count to be exactly 60 at the top of a round.
    if (definition->ChunkCount == 60) definition->ChunkCount = 15000;  // on to the tier 2 to 3 boundary
    // The step grows with each call (0.1 s, 1.1 s, 2.1 s and so on), so no two calls see the same
    // time or the same gap.
    engine::DateTime::AdvanceNowForTests(engine::TimeSpan::FromSeconds(0.1 + call));
    const std::string path = definition->NextChunk();
    ASSERT_NE(path, LevelDefinition::FallbackName) << "call " << call << " at count " << definition->ChunkCount;
    // A path that is not the fallback must also name something that loads.
    ASSERT_NE(engine::Resources::Load(path), nullptr) << path;
    seen.insert(path);
  }
  // A set counts a path as 0 or 1, so this asks that each milestone came up at least once, however
  // often it was chosen.
  for (const char* milestone : {"Chunks/Bonus/milestone_1", "Chunks/Bonus/milestone_2", "Chunks/Bonus/milestone_3"})
    EXPECT_EQ(seen.count(milestone), 1u) << milestone;
  EXPECT_GT(seen.size(), 20u) << "most of the pool is reached";
}

}  // namespace
