// The lighting cross-fades between two presets over the 20 rows of a stretch as the player's steps cross
// it, and changes nothing before or after the stretch.
#include <gtest/gtest.h>

#include <string>

#include "../support/game_fixture.h"
#include "../support/light_presets.h"
#include "engine/object/game_object.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/resources.h"
#include "engine/tween/tween.h"
#include "entities/lights/light_follower.h"
#include "entities/player/player_character.h"
#include "world/lights/light_controller.h"
#include "world/track/track_chunk.h"

using namespace engine;

namespace {

// Drives the light follower with the player's moved event and reads the blend back from the preset
// lights, materials and particles. The stretch starts at z 90 and is 180 units long, so the blend
// is t = (z - 90) / 180: the old preset has weight 1 - t and the new one t, on a full intensity of
// 1.25 and a full alpha of 1. `PlaceFollower` has to run before `StepTo`, since the follower must
// exist to answer a step.
constexpr float kStretchAt = 90.0f;  // rows 10 to 30

class LightFollowerTest : public GameFixture {
 protected:
  Ref<LightController> lights;
  Ref<PlayerCharacter> player;
  Ref<LightFollower> follower;

  void SetUp() override {
    GameFixture::SetUp();
    lights = MakeLightPresets(engine(), {1, 1});
    lights->ApplyPreset(0);
    player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
  }
  void PlaceFollower(float playerZ) {
    player->transform()->set_position(Vector3(0, 9, playerZ));
    Ref<GameObject> go = GameObject::Create("Stretch");
    go->transform()->set_position(Vector3(0, 0, kStretchAt));
    follower = go->AddComponent<LightFollower>();
    // Both indexes are set before the first frame runs, so the follower starts with them in place.
    follower->fromIndex = 0;
    follower->toIndex = 1;
    Step();
  }
  // Only the event carries the new position; the player's transform stays where it was. Running
  // 0.6 s outlasts the 0.5 s step, so the fade is over when the caller reads it.
  void StepTo(float z) {
    player->RaiseMoved(Vector3(0, 9, z), 0.5f);
    RunFor(0.6f);
  }
  float Intensity(int i) { return lights->lights[i]->intensity; }
  float Alpha(int i) { return lights->presetMaterials[i].color.a; }
  bool Emitting(int i) { return lights->presetParticles[i]->emissionEnabled; }
};

TEST_F(LightFollowerTest, TheMiddleOfTheStretchBlendsBothPresetsEquallyAndShowsTheNewParticles) {
  PlaceFollower(0.0f);
  EXPECT_EQ(follower->endZ, kStretchAt + 180.0f);
  EXPECT_EQ(Intensity(1), 0.0f) << "the new preset's light starts dark";
  StepTo(kStretchAt + 90.0f);
  // t = 90 / 180 = 0.5, so each light has 1.25 * 0.5 = 0.625.
  EXPECT_FLOAT_EQ(Intensity(0), 0.625f);
  EXPECT_FLOAT_EQ(Intensity(1), 0.625f);
  EXPECT_FLOAT_EQ(Alpha(0), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(1), 0.5f);
  EXPECT_TRUE(Emitting(1));
  EXPECT_TRUE(lights->presetParticles[1]->isPlaying());
  EXPECT_FALSE(Emitting(0));

  // t = 45 / 180 = 0.25, which leaves the old light 1.25 * 0.75 = 0.9375.
  StepTo(kStretchAt + 45.0f);
  EXPECT_FLOAT_EQ(Alpha(1), 0.25f) << "walking back fades back";
  EXPECT_FLOAT_EQ(Intensity(0), 0.9375f);
  EXPECT_TRUE(Emitting(0));
  EXPECT_FALSE(Emitting(1));
}

TEST_F(LightFollowerTest, StepsBeforeOrBeyondTheStretchStartNoTween) {
  PlaceFollower(0.0f);
  StepTo(kStretchAt + 180.0f);  // the far end, t = 1
  EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
  // These positions would give t = -0.1 and t = 1.05; the values must stay those of the far end.
  for (float z : {kStretchAt - 9.0f, kStretchAt + 189.0f}) {
    player->RaiseMoved(Vector3(0, 9, z), 0.5f);
    EXPECT_FALSE(tween::IsTweening(follower->gameObject())) << "at z " << z;
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f) << "at z " << z;
    EXPECT_FLOAT_EQ(Intensity(1), 1.25f) << "at z " << z;
  }
}

TEST_F(LightFollowerTest, APlayerAlreadyInTheStretchAtStartIsLitForWhereItStands) {
  PlaceFollower(kStretchAt + 135.0f);
  Step();
  // t = 135 / 180 = 0.75, reached without any step being raised.
  EXPECT_FLOAT_EQ(Alpha(1), 0.75f);
  EXPECT_FLOAT_EQ(Intensity(0), 0.3125f);
}

// Each milestone chunk starts the tier after the one before it, so its stretch fades from the earlier
// tier's preset to its own.
TEST_F(LightFollowerTest, EachMilestoneFadesFromTheTierBeforeToItsOwnTiersPreset) {
  ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
  Ref<LightController> tiers = MakeLightPresets(engine(), {1, 1, 1});
  // Finds a tier's preset by its effect: applies the tier and returns the first index whose
  // material has full alpha, or -1 if none has.
  const auto litFor = [&](int tier) {
    tiers->ApplyTierPreset(tier);
    for (int i = 0; i < 3; ++i)
      if (tiers->presetMaterials[i].color.a == 1.0f) return i;
    return -1;
  };
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "Chunks/Bonus/milestone_" + std::to_string(n);
    Ref<GameObject> prefab = Resources::Load<GameObject>(name);
    ASSERT_FALSE(prefab == nullptr) << name;
    Ref<LightFollower> stretch = prefab->GetComponentInChildren<LightFollower>(true);
    ASSERT_FALSE(stretch == nullptr) << name << " has no light stretch";
    const int tier = static_cast<int>(prefab->GetComponent<TrackChunk>()->Tier);
    EXPECT_EQ(stretch->fromIndex, litFor(tier - 1)) << name;
    EXPECT_EQ(stretch->toIndex, litFor(tier)) << name;
  }
}

}  // namespace
