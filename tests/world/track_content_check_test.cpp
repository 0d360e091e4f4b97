/*
 * Runs the content check over the committed content, which must give no issues, and over copies of
 * it that are each broken in one way, which must give the expected message. Each broken case
 * starts from a fresh copy in a temporary folder, so the source tree is never edited. The last
 * test uses the same content for real: it mounts it, asks the level definition for one chunk after
 * another and loads each name it gets.
 */
#include "world/levels/track_content_check.h"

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
#include "engine/scene/resources.h"
#include "engine/serial/json.h"
#include "world/levels/level_definition.h"

namespace fs = std::filesystem;
using engine::json::Value;

namespace {

// The two literals join at compile time, so the build has to define the macro as a string literal.
const std::string kContent = BRINDLEFOX_SOURCE_DIR "/content";

// One issue per line, used both as the text to search and as the failure message.
std::string Joined(const std::vector<engine::ContentIssue>& issues) {
  std::string out;
  for (const auto& issue : issues) out += issue.ToString() + "\n";
  return out;
}

class TrackContentCheckTest : public GameFixture {
 public:
  // A copy of the committed content with one file edited as JSON.
  void Edit(const std::string& file, const std::function<void(Value&)>& change) {
    // Works on the copy in dir_, so the content must have been copied there before Edit is called.
    const std::string path = dir_.File("Resources/" + file);
    Value v = engine::json::Parse(engine::ReadFileBytes(path).value());
    change(v);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the check reads it.
    std::ofstream(path) << engine::json::Dump(v, true);
  }
  // Public like Edit, because the case lambdas reach it through a TrackContentCheckTest reference;
  // the test class derived from the fixture could not use a protected member that way.
  engine::testing_support::TempFolder dir_;
};

TEST_F(TrackContentCheckTest, TheCommittedContentIsSound) {
  const auto issues = TrackContentCheck::Run(kContent);
  EXPECT_TRUE(issues.empty()) << Joined(issues);
}

TEST_F(TrackContentCheckTest, EachFaultIsReportedWithItsFile) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument, so a case can edit a file or delete one.
    std::function<void(TrackContentCheckTest&)> breakIt;
    const char* expected;
  };
  auto dropChunk = [](const std::string& name) {
    // The name is captured by value, as the returned function is called after dropChunk has ended.
    return [name](Value& v) {
      Value& all = v["fields"]["AllChunks"];
      for (auto it = all.begin(); it != all.end(); ++it)
        if ((*it)["asset"] == "Chunks/" + name) {
          // Erasing invalidates the iterator, so the function returns at once and does not go on
          // with the loop.
          all.erase(it);
          return;
        }
      // Reports a chunk name that is no longer listed, which would otherwise leave the content
      // unbroken and look like a check that missed its fault.
      FAIL() << name << " is not in the definition";
    };
  };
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
         t.Edit("Levels/meadow_2.prefab.json", [](Value& v) { v["root"]["components"][0]["fields"]["chunks"] = Value::array(); });
       },
       "Resources/Levels/Sets/meadow.asset.json: meadow_2: levels[1]: level 'meadow_2' has no chunks"},
      {"three special chunks",
       [](TrackContentCheckTest& t) {
         // Erases the entry at index 3, the special chunk of tier 3, leaving those of tiers 0 to
         // 2.
         t.Edit("Levels/definition.asset.json", [](Value& v) { v["fields"]["SpecialChunks"].erase(3); });
       },
       "SpecialChunks: missing special chunk for tier 3"},
      {"no level definition",
       [](TrackContentCheckTest& t) { fs::remove(t.dir_.File("Resources/Levels/definition.asset.json")); },
       "Resources/Levels/definition.asset.json: missing: the track needs this LevelDefinition"},
      {"a short pattern row",
       [](TrackContentCheckTest& t) {
         // Eight characters, one short of a row.
         t.Edit("Chunks/t0_meadow_a.prefab.json",
                [](Value& v) { v["root"]["components"][0]["fields"]["patternText"][3] = "........"; });
       },
       "Resources/Chunks/t0_meadow_a.prefab.json: t0_meadow_a: patternText: row 3 has 8 characters; a row has 9"},
      {"a seam that does not match its profile",
       [](TrackContentCheckTest& t) {
         // The exit row is left as it is and only the declared profile changes, so the two no
         // longer agree at column 0.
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
      {"a prefab named apart from its file",
       [](TrackContentCheckTest& t) {
         // Only the name inside the prefab changes. Chunks are chosen by that name, so the path
         // made from it leads to no file.
         t.Edit("Chunks/t3_spine.prefab.json", [](Value& v) { v["root"]["name"] = "t3_spine_x"; });
       },
       "chunk 't3_spine_x' is chosen as 'Chunks/t3_spine_x', which names no such prefab"},
  };
  for (const Case& c : cases) {
    // Removing the whole folder first matters for the cases that delete files or edit them: their
    // changes must not reach the next case.
    fs::remove_all(dir_.path());
    fs::copy(kContent, dir_.path(), fs::copy_options::recursive);
    c.breakIt(*this);
    const std::string report = Joined(TrackContentCheck::Run(dir_.path()));
    // Searches for a part of the report, since one fault may lead to further issues.
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << ":\n" << report;
  }
}

// The chooser run over the committed pool through every tier and milestone never falls back.
TEST_F(TrackContentCheckTest, TheCommittedPoolAlwaysHasANextChunk) {
  engine::ContentLoader::Mount(kContent);
  engine::Ref<LevelDefinition> definition = engine::Resources::Load<LevelDefinition>("Levels/definition");
  ASSERT_NE(definition, nullptr);
  // The clock is pinned and moved by hand, so the run does not depend on the real time.
  engine::DateTime::SetNowForTests(engine::DateTime(2025, 6, 1, 9, 0, 0));
  definition->ResetChunkChoice();
  std::set<std::string> seen;
  for (int call = 0; call < 400; ++call) {
    // Walking up to 15000 would take far more than 400 calls, so the count jumps there once. The
    // equality needs the count to land on exactly 60.
    if (definition->ChunkCount == 60) definition->ChunkCount = 15000;  // on to the tier 2 to 3 boundary
    // The step grows with the calls, 0.1 s, 1.1 s and so on up to 399.1 s, so no two calls see the
    // same time or the same gap.
    engine::DateTime::AdvanceNowForTests(engine::TimeSpan::FromSeconds(0.1 + call));
    const std::string path = definition->NextChunk();
    ASSERT_NE(path, LevelDefinition::FallbackName) << "call " << call << " at count " << definition->ChunkCount;
    // A name is not enough: it must also lead to a prefab that loads.
    ASSERT_NE(engine::Resources::Load(path), nullptr) << path;
    seen.insert(path);
  }
  // `seen` is a set, so a count of 1 means the milestone came up at least once.
  for (const char* milestone : {"Chunks/Bonus/milestone_1", "Chunks/Bonus/milestone_2", "Chunks/Bonus/milestone_3"})
    EXPECT_EQ(seen.count(milestone), 1u) << milestone;
  EXPECT_GT(seen.size(), 20u) << "most of the pool is reached";
}

}  // namespace
