// The scene's light presets: one lit at a time at its authored intensity, picked by index or by the track's
// theme tier, and an index the lists lack changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "../support/game_fixture.h"
#include "../support/light_presets.h"
#include "engine/object/game_object.h"
#include "world/lights/light_controller.h"

using namespace engine;

namespace {

class LightControllerTest : public GameFixture {
 protected:
  Ref<LightController> lights;

  // Three presets whose lights are authored at 2, 3 and 4.
  void SetUp() override {
    GameFixture::SetUp();
    lights = MakeLightPresets(engine(), {2, 3, 4});
  }

  // The one preset lit, or -1 when the lights do not show exactly one whole preset.
  int Lit() {
    int lit = -1;
    for (int i = 0; i < 3; ++i) {
      const bool on = lights->lights[i]->intensity > 0.0f;
      const Ref<ParticleSystem>& particles = lights->presetParticles[i];
      if (on != (lights->presetMaterials[i].color.a == 1.0f) || on != particles->isPlaying() ||
          on != particles->emissionEnabled)
        return -1;
      if (on) {
        if (lit != -1 || lights->lights[i]->intensity != lights->baseIntensities[i]) return -1;
        lit = i;
      }
    }
    return lit;
  }
};

TEST_F(LightControllerTest, APresetLightsItsOwnLightMaterialAndParticlesAlone) {
  ASSERT_EQ(lights->baseIntensities.Count(), 3);
  lights->ApplyPreset(2);
  EXPECT_EQ(Lit(), 2);
  lights->lights[0]->gameObject()->SetActive(false);
  lights->ApplyPreset(0);
  EXPECT_EQ(Lit(), 0);
  EXPECT_TRUE(lights->lights[0]->gameObject()->activeSelf()) << "the lit preset's light is switched on";
  EXPECT_EQ(lights->presetMaterials[2].color, Color(1, 1, 1, 0));
}

TEST_F(LightControllerTest, TheTiersPickTheirPresetsAndOtherTiersChangeNothing) {
  const struct {
    int tier;
    int preset;
  } cases[] = {{0, 0}, {4, 0}, {1, 1}, {2, 2}, {-1, 2}, {3, 1}};  // 4 and -1 keep what was lit
  for (const auto& c : cases) {
    lights->ApplyTierPreset(c.tier);
    EXPECT_EQ(Lit(), c.preset) << "tier " << c.tier;
  }
}

TEST_F(LightControllerTest, AnIndexOutsideTheListsChangesNothingAndSaysSo) {
  lights->ApplyPreset(1);
  lights->lights.Add(GameObject::Create("Extra")->AddComponent<Light>());  // a light without a preset
  for (int index : {-1, 3, 4}) {
    lights->ApplyPreset(index);
    EXPECT_EQ(Lit(), 1) << "index " << index;
    EXPECT_TRUE(log().Contains("no light preset " + std::to_string(index))) << "index " << index;
  }
}

}  // namespace
