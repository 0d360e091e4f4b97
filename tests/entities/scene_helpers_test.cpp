// The helpers scenes attach to objects: kept objects survive reloads without copies, the chunk label names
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
  // The level as its scene builds it: music, two lamps of one name and a score keeper carried across loads,
  // and a plain object.
  static void BuildLevel() {
    for (const char* name : {"Music", "Lamp", "Lamp", "ScoreKeeper"}) {
      Ref<GameObject> go = GameObject::Create(name);
      go->AddComponent<KeepAlive>();
      go->AddComponent<AudioSource>();
    }
    GameObject::Create("Floor");
  }
  // Another scene that brings its own music.
  static void BuildMenu() {
    GameObject::Create("Music")->AddComponent<KeepAlive>();
    GameObject::Create("Banner")->AddComponent<KeepAlive>();
  }
  static void Reload() {
    GameObject::Create("Reloader")->AddComponent<SceneReloader>()->Reload();
  }
  static std::vector<std::string> Kept() {
    std::vector<std::string> names;
    for (const Ref<KeepAlive>& kept : Object::FindObjectsOfType<KeepAlive>())
      names.push_back(kept->gameObject()->name());
    return names;
  }
};

TEST_F(SceneHelpersTest, ReloadsBringNoSecondCopyOfAKeptObjectButTheAuthorsOwnTwinsStay) {
  RegisterScene("level", &SceneHelpersTest::BuildLevel);
  RegisterScene("menu", &SceneHelpersTest::BuildMenu);
  LoadSceneNow("level");
  const std::vector<std::string> level{"Music", "Lamp", "Lamp", "ScoreKeeper"};
  EXPECT_EQ(Kept(), level) << "two lamps the scene places are two objects, both kept";
  const std::vector<Ref<KeepAlive>> first = Object::FindObjectsOfType<KeepAlive>();
  for (int reload = 1; reload <= 2; ++reload) {
    Reload();
    Step();
    Step();
    EXPECT_EQ(Kept(), level) << "after reload " << reload;
  }
  EXPECT_TRUE(Object::FindObjectsOfType<KeepAlive>() == first) << "the first load's copies are the ones kept";
  EXPECT_EQ(KeepAlive::KeptCount(), 4);

  // Another scene's object of a kept name is a copy too; its other kept objects join them.
  LoadSceneNow("menu");
  Step();  // a copy goes at the end of the frame it woke in
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Music", "Lamp", "Lamp", "ScoreKeeper", "Banner"}));
  EXPECT_TRUE(Object::FindObjectOfType<KeepAlive>() == first.front());
}

TEST_F(SceneHelpersTest, AKeptObjectThatWakesLateInItsSceneStaysBesideItsTwin) {
  Ref<GameObject> spare;
  RegisterScene("level", [&spare] {
    GameObject::Create("Lamp")->AddComponent<KeepAlive>();
    spare = GameObject::Create("Lamp");
    spare->SetActive(false);
    spare->AddComponent<KeepAlive>();
    // Kept twice over by its author: still one object, and it stays.
    Ref<GameObject> torch = GameObject::Create("Torch");
    torch->AddComponent<KeepAlive>();
    torch->AddComponent<KeepAlive>();
  });
  LoadSceneNow("level");
  Step();
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Lamp", "Torch", "Torch"}));
  ASSERT_FALSE(spare == nullptr);
  spare->SetActive(true);  // wakes now, in the load that placed it
  Step();
  EXPECT_EQ(Kept(), (std::vector<std::string>{"Lamp", "Lamp", "Torch", "Torch"}));
  EXPECT_EQ(KeepAlive::KeptCount(), 4);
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
