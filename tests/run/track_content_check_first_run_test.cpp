// The content check refuses a floor tile in the first-run level, where no run is started and the tile's
// effect, which ends on run score, would last for ever: placed there directly or inside a prefab.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../engine/persist/temp_folder.h"
#include "../support/game_fixture.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"
#include "run/checks/track_content_check.h"

namespace fs = std::filesystem;

namespace {

class FirstRunContentCheckTest : public GameFixture {
 protected:
  engine::testing_support::TempFolder dir;

  void SetUp() override {
    GameFixture::SetUp();
    fs::copy(BRINDLEFOX_SOURCE_DIR "/content", dir.path(), fs::copy_options::recursive);
  }

  // The first-run root of the game scene, to add children to.
  std::string Report(const std::function<void(engine::json::Value& firstRun)>& edit) {
    const std::string path = dir.File("scenes/game.scene.json");
    engine::json::Value scene = engine::json::Parse(engine::ReadFileBytes(path).value());
    for (auto& object : scene["objects"])
      for (auto& child : object["children"])
        if (child.value("name", "") == "FirstRun") edit(child);
    std::ofstream(path) << engine::json::Dump(scene, true);
    std::string report;
    for (const auto& issue : TrackContentCheck::Run(dir.path())) report += issue.ToString() + "\n";
    return report;
  }
};

TEST_F(FirstRunContentCheckTest, AFloorTileInTheFirstRunIsRefusedAndTheAuthoredOneIsClean) {
  EXPECT_EQ(Report([](engine::json::Value&) {}).find("first-run"), std::string::npos);
  const std::string report = Report([](engine::json::Value& firstRun) {
    firstRun["children"].push_back({{"id", "firstRun/Alarm"}, {"name", "Alarm"}, {"position", {0, 9, 45}},
                                    {"components", {{{"type", "AlarmTrigger"}}}}});
    firstRun["children"].push_back({{"id", "firstRun/Heavy"}, {"prefab", "Tiles/heavy_step"}, {"position", {0, 9, 54}}});
  });
  EXPECT_NE(report.find("scenes/game.scene.json: track/FirstRun/Alarm: AlarmTrigger: a floor tile in the first-run"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("track/FirstRun/Heavy: Tiles/heavy_step: "), std::string::npos) << report;
}

}  // namespace
