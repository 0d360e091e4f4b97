// Bad content, each case written into a small content folder and validated: every fault is a named
// error (file, object path, field), and nothing bad slips through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../persist/temp_folder.h"
#include "content_test_types.h"
#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// ContentIssue and not in the unnamed one below. Failed comparisons then print the issue as text
// instead of raw bytes.
void PrintTo(const ContentIssue& issue, std::ostream* out) { *out << issue.ToString(); }

namespace {

using namespace content_test;

// The box is an instance of the prefab below, so validating this scene also reaches into
// Resources. Cases replace one file of the good tree at a time, which keeps the rest valid around
// the fault.
const char* const kGoodScene = R"({ "format": "scene/1", "name": "s", "objects": [
  { "id": "player", "name": "Player", "components": [ { "type": "Journal", "fields": { "label": "p" } } ] },
  { "id": "box", "prefab": "Props/box" } ] })";
// The child's id is what a scene reaches through the instance, as in box/lid, while overrides name
// it by its object name, Lid.
const char* const kGoodPrefab = R"({ "root": { "id": "root", "name": "Box",
  "components": [ { "type": "Journal" } ], "children": [ { "id": "lid", "name": "Lid" } ] } })";
const char* const kGoodAsset = R"({ "type": "TestTuning", "fields": { "speed": 2 } })";

// Each test starts from a small valid content tree in its own temporary folder, breaks it by
// overwriting files through Write, and then validates or loads the folder.
class ContentErrorsTest : public ::testing::Test {
 protected:
  // Also called again inside the case table to restore the good tree, so it must stay repeatable:
  // it overwrites the five files but does not remove others that a test has added.
  void SetUp() override {
    RegisterContentTestTypes();
    Debug::SetSink(&log_);
    Write("build.json", R"({"scenes": ["s"]})");
    // The manifest lists only Audio/land, which is why a reference to Audio/jump counts as a
    // missing clip.
    Write("audio.json", R"({"Audio/land": {"length": 0.35}})");
    Write("scenes/s.scene.json", kGoodScene);
    Write("Resources/Props/box.prefab.json", kGoodPrefab);
    Write("Resources/Settings/t.asset.json", kGoodAsset);
  }
  void TearDown() override { Debug::SetSink(nullptr); }

  void Write(const std::string& file, const std::string& text) {
    // The folder helper only opens an output stream, which creates no parent folders; without this
    // step the nested files would silently not be written.
    std::filesystem::create_directories(std::filesystem::path(dir_.File(file)).parent_path());
    dir_.Write(file, text);
  }
  // A scene whose player carries the given components.
  static std::string PlayerScene(const std::string& components) {
    // The text goes unchanged into a JSON array, so it may hold several components separated by
    // commas. The second object supplies the id count, a valid Counter for button targets and for
    // references of the wrong type.
    return R"({ "format": "scene/1", "name": "s", "objects": [ { "id": "player", "name": "Player", "components": [ )" +
           components + R"( ] }, { "id": "counter", "components": [ { "type": "Counter", "id": "count" } ] } ] })";
  }

  testing_support::TempFolder dir_;
  CapturingLogSink log_;
};

TEST_F(ContentErrorsTest, TheGoodTreeIsClean) {
  ContentReport report = ContentLoader::Validate(dir_.path());
  EXPECT_TRUE(report.ok()) << report.issues.front().ToString();
  // The build list, the audio manifest, one scene, one prefab and one asset make five; a new file
  // in SetUp changes this number.
  EXPECT_EQ(report.files, 5);
}

// One fault: the file to overwrite, its whole new text and the issue it must cause. File, object
// path and field are compared exactly.
struct BadCase {
  const char* what;
  std::string file;
  std::string text;
  ContentIssue expected;  // message is a fragment
};

TEST_F(ContentErrorsTest, EachFaultIsNamedByFileObjectAndField) {
  const std::string scene = "scenes/s.scene.json";
  // Object paths in the expectations join names with slashes and put the component type in
  // brackets, as in Canvas/Panel/Button [Journal]. An object without a name appears by its id, as
  // x does for the missing prefab, and faults of a whole file have an empty path.
  const std::vector<BadCase> cases = {
      {"unknown type", scene, PlayerScene(R"({ "type": "Journl" })"),
       {scene, "Player [Journl]", "type", "unknown type 'Journl'"}},
      {"unknown field", scene, PlayerScene(R"({ "type": "Journal", "fields": { "lable": "x" } })"),
       {scene, "Player [Journal]", "lable", "unknown field of Journal"}},
      {"unknown method", scene,
       PlayerScene(R"({ "type": "TestButton", "fields": { "onClick": [
           { "target": { "component": "count" }, "method": "Ad", "arg": 1 } ] } })"),
       {scene, "Player [TestButton]", "onClick", "unknown method Counter.Ad"}},
      {"dangling reference", scene, PlayerScene(R"({ "type": "Journal", "fields": { "partner": { "component": "nobody" } } })"),
       {scene, "Player [Journal]", "partner", "dangling reference: no id 'nobody'"}},
      {"reference of the wrong type", scene,
       PlayerScene(R"({ "type": "Journal", "fields": { "partner": { "component": "count" } } })"),
       {scene, "Player [Journal]", "partner", "refers to a Counter, not a Journal"}},
      {"wrong value type", scene, PlayerScene(R"({ "type": "Journal", "fields": { "hits": "many" } })"),
       {scene, "Player [Journal]", "hits", "expected a number, got string"}},
      {"unknown format", scene, R"({ "format": "scene/2", "name": "s", "objects": [] })",
       {scene, "", "format", "unknown format \"scene/2\""}},
      {"clip missing from the manifest", scene,
       PlayerScene(R"({ "type": "Journal", "fields": { "landClip": { "asset": "Audio/jump" } } })"),
       {scene, "Player [Journal]", "landClip", "no clip 'Audio/jump' in audio.json"}},
      {"nested object path", scene,
       R"({ "format": "scene/1", "objects": [ { "name": "Canvas", "children": [ { "name": "Panel", "children": [
           { "name": "Button", "components": [ { "type": "Journal", "fields": { "offset": [1, 2] } } ] } ] } ] } ] })",
       {scene, "Canvas/Panel/Button [Journal]", "offset", "expected an array of 3 numbers, got 2"}},
      {"unknown key of an object", scene, R"({ "format": "scene/1", "objects": [ { "name": "A", "positon": [0, 0, 0] } ] })",
       {scene, "A", "positon", "unknown key"}},
      {"override of a missing prefab object", scene,
       R"({ "format": "scene/1", "objects": [ { "prefab": "Props/box", "overrides": { "Lidd": { "Journal": {} } } } ] })",
       {scene, "Box", "overrides", "no object 'Lidd' in prefab 'Props/box'"}},
      {"override switching a prefab object with a non-boolean", scene,
       R"({ "format": "scene/1", "objects": [ { "prefab": "Props/box", "overrides": { "Lid": { "active": 0 } } } ] })",
       {scene, "Box/Lid", "active", "expected true or false, got number"}},
      {"missing prefab", scene, R"({ "format": "scene/1", "objects": [ { "id": "x", "prefab": "Props/nothing" } ] })",
       {scene, "x", "prefab", "no prefab 'Props/nothing'"}},
      {"invalid JSON", scene, R"({ "format": "scene/1", )", {scene, "", "", "Invalid JSON at line 1"}},
      {"scene missing from the build list's folder", "build.json", R"({"scenes": ["s", "gone"]})",
       {"build.json", "", "scenes", "scene 'gone' has no file scenes/gone.scene.json"}},
      {"bad field in a prefab", "Resources/Props/box.prefab.json",
       R"({ "root": { "name": "Box", "components": [ { "type": "Journal", "fields": { "nope": 1 } } ] } })",
       {"Resources/Props/box.prefab.json", "Box [Journal]", "nope", "unknown field of Journal"}},
      {"unknown asset type", "Resources/Settings/t.asset.json", R"({ "type": "Tuning", "fields": {} })",
       {"Resources/Settings/t.asset.json", "", "type", "unknown type 'Tuning'"}},
      {"asset naming a scene object", "Resources/Settings/t.asset.json",
       R"({ "type": "TestTuning", "fields": { "prefab": { "object": "player" } } })",
       {"Resources/Settings/t.asset.json", "t [TestTuning]", "prefab", "an asset cannot refer to scene objects"}},
      {"clip without a length", "audio.json", R"({"Audio/land": {"lenght": 0.35}})",
       {"audio.json", "Audio/land", "lenght", "unknown key"}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one folder, so the good files are written back first. Otherwise the broken
    // scene of one case would still be there when a later case breaks only build.json or a prefab.
    SetUp();
    Write(c.file, c.text);
    ContentReport report = ContentLoader::Validate(dir_.path());
    // The first issue of the broken file; files that use it may report that it does not load.
    auto first = std::find_if(report.issues.begin(), report.issues.end(),
                              [&](const ContentIssue& i) { return i.file == c.expected.file; });
    // Stops here when the file has no issue at all, because the next line dereferences the
    // iterator.
    ASSERT_NE(first, report.issues.end());
    const ContentIssue& got = *first;
    EXPECT_EQ(got.file, c.expected.file);
    EXPECT_EQ(got.objectPath, c.expected.objectPath);
    EXPECT_EQ(got.field, c.expected.field);
    EXPECT_NE(got.message.find(c.expected.message), std::string::npos) << got.ToString();
  }
}

TEST_F(ContentErrorsTest, EveryBadFieldOfAFileIsReportedNotOnlyTheFirst) {
  Write("scenes/s.scene.json",
        PlayerScene(R"({ "type": "Journal", "fields": { "hits": "x", "label": 3, "partner": { "object": "ghost" } } },
                       { "type": "Journl" })"));
  ContentReport report = ContentLoader::Validate(dir_.path());
  std::vector<std::string> lines;
  for (const ContentIssue& issue : report.issues) lines.push_back(issue.field);
  // The order is checked too: the unknown type belongs to the second component, yet it comes
  // before the three field faults of the first. All three bad fields must appear, so reading
  // cannot stop at the first one.
  EXPECT_EQ(lines, (std::vector<std::string>{"type", "hits", "label", "partner"}));
}

// The prefab's only child is an instance of the same prefab, so expanding it without a check would
// never end.
TEST_F(ContentErrorsTest, APrefabThatContainsItselfIsAnErrorNotARecursion) {
  Write("Resources/Props/box.prefab.json", R"({ "root": { "name": "Box", "children": [ { "prefab": "Props/box" } ] } })");
  ContentReport report = ContentLoader::Validate(dir_.path());
  ASSERT_FALSE(report.ok());
  bool named = false;
  // Looks through all issues instead of the first, since the scene that uses the prefab may report
  // a failure of its own.
  for (const ContentIssue& issue : report.issues)
    named = named || (issue.file == "Resources/Props/box.prefab.json" &&
                      issue.message.find("contains an instance of itself") != std::string::npos);
  EXPECT_TRUE(named);
}

// A run that cannot load a scene tells the player which file is broken and why before the files that
// failed because of it; a chunk reached through an asset, a prefab and a scene is the case that hid.
TEST_F(ContentErrorsTest, ASceneThatDoesNotLoadNamesTheBrokenFileFirstThenTheWayIn) {
  // The broken end of the chain: scene s uses Props/box, whose Journal refers to Settings/t, whose
  // prefab field refers to Chunks/c, which has the unknown field.
  const ContentIssue fault{"Resources/Chunks/c.prefab.json", "C [Journal]", "nope", "unknown field of Journal"};
  const ContentIssue sceneFault{"scenes/s.scene.json", "Player [Journl]", "type", "unknown type 'Journl'"};
  Write("Resources/Chunks/c.prefab.json",
        R"({ "root": { "name": "C", "components": [ { "type": "Journal", "fields": { "nope": 1 } } ] } })");
  Write("Resources/Settings/t.asset.json", R"({ "type": "TestTuning", "fields": { "prefab": { "asset": "Chunks/c" } } })");
  Write("Resources/Props/box.prefab.json", R"({ "root": { "id": "root", "name": "Box", "components": [
    { "type": "Journal", "fields": { "tuning": { "asset": "Settings/t" } } } ], "children": [ { "id": "lid", "name": "Lid" } ] } })");
  struct Case {
    const char* what;
    std::string playerComponents;
    std::vector<ContentIssue> faults;  // in any order, before every other line
  };
  // In the first case the player's reference to box/lid is valid text but points into an instance
  // that cannot be built. The second case adds a fault in the scene itself, so two faults from
  // different files must both precede the rest.
  const std::vector<Case> cases = {
      {"only the chunk is broken", R"({ "type": "Journal", "fields": { "model": { "object": "box/lid" } } })", {fault}},
      {"the scene is broken too", R"({ "type": "Journl" })", {fault, sceneFault}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("scenes/s.scene.json", R"({ "format": "scene/1", "name": "s", "objects": [
      { "id": "player", "name": "Player", "components": [ )" + c.playerComponents + R"( ] },
      { "id": "box", "prefab": "Props/box" } ] })");
    // Each case gets an engine of its own, destroyed at the end of the round, and loads the build
    // only after its files are written.
    Engine engine;
    ContentLoader::LoadBuild(dir_.path());
    std::vector<ContentIssue> issues;
    std::string message;
    try {
      ContentLoader::BuildScene("s");
    } catch (const ContentError& e) {
      issues = e.issues();
      message = e.Message();
    }
    // Strictly more, because the entry just after the faults is read below: with two faults that
    // is index 2, so at least three issues are needed.
    ASSERT_GT(issues.size(), c.faults.size());
    for (std::size_t i = 0; i < c.faults.size(); ++i)
      EXPECT_NE(std::find(c.faults.begin(), c.faults.end(), issues[i]), c.faults.end())
          << "line " << i << " is no fault: " << issues[i].ToString();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with the first issue.
    EXPECT_EQ(message.rfind(issues.front().ToString(), 0), 0u) << message;
    // Then how the scene met it; the reference into the instance that never stood is no fault of its own.
    const ContentIssue& wayIn = issues[c.faults.size()];
    EXPECT_EQ(wayIn.file, "scenes/s.scene.json");
    EXPECT_NE(wayIn.message.find("prefab 'Props/box' does not load"), std::string::npos) << wayIn.ToString();
  }

  // Loading what needs the chunk at run time says the same first.
  Engine engine;
  // The files of the last case are still in place, so the scene is broken as well. Loading the
  // asset goes through the chunk and not the scene, so the chunk's fault has to come first.
  ContentLoader::LoadBuild(dir_.path());
  std::vector<ContentIssue> issues;
  try {
    Resources::Load("Settings/t");
  } catch (const ContentError& e) {
    issues = e.issues();
  }
  // If the load throws nothing, the list stays empty and the test fails here instead of reading
  // the front of an empty vector.
  ASSERT_FALSE(issues.empty());
  // Compares the whole issue, so the message must match in full and not just contain a fragment as
  // in the case table.
  EXPECT_EQ(issues.front(), fault) << issues.front().ToString();
}

TEST(ContentIssueText, LeavesOutEmptyParts) {
  EXPECT_EQ((ContentIssue{"scenes/a.scene.json", "Player [Journal]", "hits", "bad"}).ToString(),
            "scenes/a.scene.json: Player [Journal]: hits: bad");
  // An empty object path takes its separator with it, leaving no doubled colon between file and
  // field.
  EXPECT_EQ((ContentIssue{"build.json", "", "scenes", "bad"}).ToString(), "build.json: scenes: bad");
}

}  // namespace
}  // namespace engine
