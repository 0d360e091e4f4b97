// The content check's word on the tap-target pickers: a picker with nothing to show is named with the chunk
// or the player prefab that places it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "../engine/persist/temp_folder.h"
#include "../support/game_fixture.h"
#include "engine/persist/file_io.h"
#include "engine/serial/json.h"
#include "entities/pickers/teleport_target_picker.h"
#include "entities/pickers/throw_target_picker.h"
#include "run/checks/track_content_check.h"
#include "run/checks/track_content_check_pickers.h"

namespace fs = std::filesystem;

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class PickerContentCheckTest : public GameFixture {};

TEST_F(PickerContentCheckTest, APickerWithoutMarkersIsNamedWithItsChunk) {
  auto root = engine::GameObject::Create("Yard");
  root->SetActive(false);  // never awoken, as the check's own copies
  // Builds one picker under the root. `markersChild` decides whether the markers hang under a
  // child with the expected name or directly under the picker, `markers` is how many are made, and
  // `missing` appends a null entry to the targets.
  auto add = [&](const std::string& name, bool markersChild, int markers, bool missing) {
    auto go = engine::GameObject::Create(name);
    go->transform()->SetParent(root->transform());
    auto picker = go->AddComponent<TeleportTargetPicker>();
    engine::Ref<engine::GameObject> holder = go;
    if (markersChild) {
      holder = engine::GameObject::Create(CellTargetPicker::MarkersRootName);
      holder->transform()->SetParent(go->transform());
    }
    for (int i = 0; i < markers; ++i) {
      auto marker = engine::GameObject::Create("Marker");
      marker->transform()->SetParent(holder->transform());
      picker->targets.Add(marker->AddComponent<HeightCulledEntity>());
    }
    // Appended after the real markers, so its index equals their count: with one marker the null
    // entry is targets[1], the index the expected message names.
    if (missing) picker->targets.Add(engine::Ref<HeightCulledEntity>());
  };
  // "Sound" is the control and must yield no issue. Each of the other three departs from it in one
  // way, so each should give exactly one message.
  add("Sound", true, 2, false);
  add("Empty", true, 0, false);
  add("Loose", false, 1, false);
  add("Gap", true, 1, true);

  std::vector<engine::ContentIssue> issues;
  track_check::CheckPickers(root, {"yard.prefab.json", "Yard"}, issues);
  // A set makes the comparison independent of the order of issues, while equality still fails on
  // an unexpected message.
  std::set<std::string> found;
  for (const auto& issue : issues) found.insert(issue.ToString());
  EXPECT_EQ(found, (std::set<std::string>{
                       "yard.prefab.json: Yard/Empty: targets: the picker 'Empty' has no markers to show",
                       "yard.prefab.json: Yard/Loose: the picker 'Loose' has no child named 'Markers' to hold its markers",
                       "yard.prefab.json: Yard/Gap: targets[1]: missing marker",
                   }));
}

TEST_F(PickerContentCheckTest, ThePlayersPickersAreCheckedInTheirPrefabs) {
  engine::testing_support::TempFolder dir;
  fs::copy(BRINDLEFOX_SOURCE_DIR "/content", dir.path(), fs::copy_options::recursive);
  const std::string path = dir.File("Resources/Pickers/ThrowPicker.prefab.json");
  engine::json::Value v = engine::json::Parse(engine::ReadFileBytes(path).value());
  // The picker keeps its component but loses all its targets. The path relies on the picker being
  // the first component of the prefab's root.
  v["root"]["components"][0]["fields"]["targets"] = engine::json::Value::array();
  std::ofstream(path) << engine::json::Dump(v, true);

  std::string report;
  for (const auto& issue : TrackContentCheck::Run(dir.path())) report += issue.ToString() + "\n";
  // The edited file is the picker's own prefab, yet the issue is expected under the player prefab
  // that places it.
  EXPECT_NE(report.find("Resources/Player/Clone.prefab.json: ThrowPicker: targets: the picker 'ThrowPicker' has no "
                        "markers to show"),
            std::string::npos)
      << report;
}

}  // namespace
