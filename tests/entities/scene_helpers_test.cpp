// The helpers scenes attach to objects: kept objects survive reloads one of each, the chunk label names
// the chunk under the player after its moves, a watcher faces the player, and a preset trigger lights
// its preset; each does nothing when what it needs is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/light_presets.h"
#include "engine/audio/audio_source.h"
#include "engine/math/quaternion.h"
#include "engine/ui/text.h"
#include "entities/scene/chunk_name_display.h"
#include "entities/scene/keep_alive.h"
#include "entities/scene/light_preset_trigger.h"
#include "entities/scene/look_at_player.h"
#include "entities/scene/scene_reloader.h"
#include "scenario_scene.h"
#include "world/lights/light_controller.h"

using namespace engine;

namespace {

class SceneHelpersTest : public ScenarioScene {
 protected:
  // The level as its scene builds it: music and a score keeper carried across loads, and a plain object.
  static void BuildLevel() {
    for (const char* name : {"Music", "ScoreKeeper"}) {
      Ref<GameObject> go = GameObject::Create(name);
      go->AddComponent<KeepAlive>();
      go->AddComponent<AudioSource>();
    }
    GameObject::Create("Floor");
  }
  static std::vector<std::string> Kept() {
    std::vector<std::string> names;
    for (const Ref<KeepAlive>& kept : Object::FindObjectsOfType<KeepAlive>())
      names.push_back(kept->gameObject()->name());
    return names;
  }
};

TEST_F(SceneHelpersTest, ReloadingASceneWithKeptObjectsKeepsExactlyOneOfEach) {
  RegisterScene("level", &SceneHelpersTest::BuildLevel);
  LoadSceneNow("level");
  const Ref<KeepAlive> music = Object::FindObjectOfType<KeepAlive>();
  ASSERT_FALSE(music == nullptr);
  GameObject::Create("Reloader")->AddComponent<SceneReloader>()->Reload();
  Step();
  Step();
  GameObject::Create("Reloader")->AddComponent<SceneReloader>()->Reload();
  Step();
  Step();
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Music", "ScoreKeeper"}));
  EXPECT_TRUE(Object::FindObjectOfType<KeepAlive>() == music) << "the first copy is the one kept";
  EXPECT_EQ(KeepAlive::KeptCount(), 2);
}

TEST_F(SceneHelpersTest, TheChunkLabelNamesTheChunkUnderThePlayerAfterEachMove) {
  Lay(std::vector<std::string>(10, "........."));
  chunk->gameObject()->set_name("Meadow");
  Lay(std::vector<std::string>(10, "........."));
  chunk->gameObject()->set_name("Ridge");
  PlacePlayer(0, 9);
  auto display = GameObject::Create("ChunkName")->AddComponent<ChunkNameDisplay>();
  display->label = GameObject::Create("Label")->AddComponent<Text>();
  display->label->text = "authored";
  Step();
  EXPECT_EQ(display->label->text, "authored") << "kept until the first move";
  Press(KeyCode::UpArrow);
  ASSERT_TRUE(PlayerSettle());
  EXPECT_EQ(display->label->text, "Ridge") << "row 10 is the second chunk's first row";
  Press(KeyCode::DownArrow);
  ASSERT_TRUE(PlayerSettle());
  EXPECT_EQ(display->label->text, "Meadow");

  player->transform()->set_position(Vector3(0, 9, 9 * 40));  // past the end of the track
  PlayerCharacter::UpdateCurrentCell(player);
  display->ShowChunkName();
  EXPECT_EQ(display->label->text, "Meadow") << "no chunk there: the label keeps its text";
}

TEST_F(SceneHelpersTest, AWatcherFacesThePlayerAndKeepsItsTurnWithoutOne) {
  Lay(std::vector<std::string>(10, "........."));
  auto watcher = GameObject::Create("Watcher");
  watcher->transform()->set_position(Vector3(0, 9, 45));
  watcher->AddComponent<LookAtPlayer>();
  Step();
  const Quaternion unturned = watcher->transform()->rotation();
  PlacePlayer(2, 5);  // to its right
  Step();
  EXPECT_NEAR(watcher->transform()->rotation().eulerAngles().y, 90.0f, 0.01f);
  PlayerCharacter::SetCurrent(nullptr);
  watcher->transform()->set_rotation(unturned);
  Step();
  EXPECT_TRUE(watcher->transform()->rotation() == unturned);
}

TEST_F(SceneHelpersTest, APresetTriggerLightsItsPresetWhenItStarts) {
  Ref<LightController> lights = MakeLightPresets(engine(), {1, 1});
  GameObject::Create("Dusk")->AddComponent<LightPresetTrigger>()->presetIndex = 1;
  Step();
  EXPECT_EQ(lights->presetMaterials[1].color.a, 1.0f);
  EXPECT_EQ(lights->lights[0]->intensity, 0.0f);
}

}  // namespace
