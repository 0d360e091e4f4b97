/*
 * Checks the content validation through CheckContent, comparing its return code and printed text,
 * and through the loader, reporting each issue as its own failure. The failing cases use a
 * temporary copy or a path that does not exist, so the committed content is only read. The last
 * test also loads each scene of the build list in a running engine, which finds faults that show
 * only once objects start.
 */
#include "app/check_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../engine/persist/temp_folder.h"
#include "app/content_types.h"
#include "engine/persist/file_io.h"
#include "engine/scene/content_loader.h"
#include "engine/serial/json.h"
#include "engine/testing/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(CheckContent, PassesOnTheCommittedContent) {
  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(app::DefaultContentDir(), out), 0) << out.str();
  EXPECT_NE(out.str().find("content OK ("), std::string::npos) << out.str();
}

TEST(CheckContent, FailsNamingTheFileOnACopyWithABrokenReference) {
  engine::testing_support::TempFolder dir;
  fs::copy(app::DefaultContentDir(), dir.path(), fs::copy_options::recursive);
  const std::string scene = dir.File("scenes/game.scene.json");
  engine::json::Value v = engine::json::Parse(engine::ReadFileBytes(scene).value());
  // The added object is well formed and has an id, so its missing prefab is the one new fault. The
  // expected message joins file, object id, field and reason.
  v["objects"].push_back({{"id", "broken"}, {"prefab", "Nowhere/nothing"}});
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before the check reads it.
  std::ofstream(scene) << engine::json::Dump(v, true);

  std::ostringstream out;
  EXPECT_EQ(app::CheckContent(dir.path(), out), 1);
  EXPECT_NE(out.str().find("scenes/game.scene.json: broken: prefab: no prefab 'Nowhere/nothing'"), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("content OK"), std::string::npos);
}

TEST(CheckContent, AMissingFolderFails) {
  std::ostringstream out;
  EXPECT_EQ(app::CheckContent("/nonexistent/brindlefox-content", out), 1);
}

// Every content file builds (missing registrations, misspelt fields and dangling references show here),
// and every scene of the build list loads and starts without a logged exception.
class EveryContentFile : public engine::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    app::RegisterContentTypes(engine::TypeRegistry::Global());
  }
};

TEST_F(EveryContentFile, Loads) {
  const engine::ContentReport report = engine::ContentLoader::Validate(app::DefaultContentDir());
  for (const engine::ContentIssue& issue : report.issues) ADD_FAILURE() << issue.ToString();
  // A lower bound, so that a validation which found no files, and therefore no issues, does not
  // pass.
  EXPECT_GE(report.files, 5);

  engine::ContentLoader::LoadBuild(app::DefaultContentDir());
  ASSERT_FALSE(engine().buildList.empty());
  for (const std::string& scene : engine().buildList) {
    SCOPED_TRACE(scene);
    LoadSceneNow(scene);
    // Read before the next frame: the launch scene hands over to another scene there.
    EXPECT_EQ(engine().activeScene().name, scene);
    Step();
  }
}

}  // namespace
