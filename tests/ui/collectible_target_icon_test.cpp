/*
 * Checks the power-up button in the HUD against a real slot and a fake power-up. Tests put a
 * power-up in the slot with Hold, the icon reacts to that change, and taps go through OnClick back
 * to the slot. What the player would see is read from the icon object's scale and x position, so
 * tests call Settle to let running tweens finish before they take a resting value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "entities/effects/screen_hooks.h"
#include "entities/powerups/power_up_slot.h"
#include "hud_scene.h"
#include "ui/hud/collectible_target_icon.h"

using namespace engine;

namespace {

// A power-up of any kind that counts its uses and can be refused.
class CountingPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(CountingPowerUp, PowerUpTrigger)

 public:
  int kind = 0;
  bool usable = true;
  int uses = 0;

  bool CanUse() override { return usable; }
  int Kind() override { return kind; }
  void Activate() override { ++uses; }
};

class CollectibleTargetIconTest : public HudScene {
 protected:
  Ref<PowerUpSlot> slot;
  Ref<CollectibleTargetIcon> icon;

  void SetUp() override {
    HudScene::SetUp();
    slot = GameObject::Create("Slot")->AddComponent<PowerUpSlot>();
    icon = Widget<CollectibleTargetIcon>("PowerUp", [&](CollectibleTargetIcon& i) {
      // A power-up's kind is the index into this list: kind 3 shows "decoy", and the five names
      // make 0 to 4 the valid range.
      i.sprites = List<std::string>({"invisible", "clone", "chunk", "decoy", "slow"});
      i.icon = GameObject::Create("Icon")->AddComponent<Image>();
      i.wiggleClip = Clip("Audio/wiggle");
      i.useClip = Clip("Audio/use");
    });
    Step();
    Settle();
  }
  // Replaces whatever the slot held. The icon is not told directly, so a change in its look shows
  // that it heard the slot.
  Ref<CountingPowerUp> Hold(int kind) {
    auto powerUp = GameObject::Create("PowerUp" + std::to_string(kind))->AddComponent<CountingPowerUp>();
    powerUp->kind = kind;
    slot->SetPowerUp(powerUp);
    return powerUp;
  }
  Ref<GameObject> IconObject() const { return icon->icon->gameObject(); }
  float IconX() const { return IconObject()->transform()->localPosition().x; }
  void Settle() {
    WaitFor([&] { return !tween::IsTweening(IconObject()); }, "the icon to settle");
  }
};

TEST_F(CollectibleTargetIconTest, TheIconShowsTheHeldKindGrowsInAndPopsThenHidesWhenNothingIsHeld) {
  EXPECT_NEAR(ScaleOf(IconObject()), 0.0f, 1e-4f) << "nothing held at start";
  Hold(3);
  EXPECT_EQ(icon->icon->sprite, "decoy");
  // The final scale is 1, so passing 1.19 proves the overshoot. Settle alone would skip past it
  // and see the end value.
  WaitFor([&] { return ScaleOf(IconObject()) > 1.19f; }, "the pop after growing in");
  Settle();
  EXPECT_NEAR(ScaleOf(IconObject()), 1.0f, 1e-4f);
  slot->SetPowerUp(nullptr);
  Settle();
  EXPECT_NEAR(ScaleOf(IconObject()), 0.0f, 1e-4f);
}

TEST_F(CollectibleTargetIconTest, AKindWithoutASpriteIsLoggedAndHidesTheIcon) {
  Hold(1);
  Settle();
  // The two values just outside the list: 5 is one past the last index and -1 one below the first.
  // The log is cleared each round so that one round's error cannot satisfy the next.
  for (const int kind : {5, -1}) {
    log().Clear();
    Hold(kind);
    Settle();
    EXPECT_TRUE(log().Contains("no sprite for power-up kind " + std::to_string(kind), LogLevel::Error)) << kind;
    EXPECT_NEAR(ScaleOf(IconObject()), 0.0f, 1e-4f) << "kind " << kind;
    EXPECT_EQ(icon->icon->sprite, "clone") << "kind " << kind << " leaves the last sprite";
  }
}

TEST_F(CollectibleTargetIconTest, ATapUsesTheHeldPowerUpWithItsClipAndAWiggle) {
  auto powerUp = Hold(0);
  Settle();
  const float x = IconX();
  icon->OnClick();
  EXPECT_EQ(powerUp->uses, 1);
  EXPECT_EQ(slot->held, nullptr);
  EXPECT_EQ(OneShots("Audio/use"), 1);
  WaitFor([&] { return IconX() < x - 1.0f; }, "the wiggle after the pop");
  EXPECT_EQ(OneShots("Audio/wiggle"), 1);
  Settle();
  EXPECT_FLOAT_EQ(IconX(), x);
  EXPECT_NEAR(ScaleOf(IconObject()), 0.0f, 1e-4f) << "the used power-up is no longer shown";
}

// The slot asks the icon to wiggle (through play's hook) when the held power-up cannot be used now.
TEST_F(CollectibleTargetIconTest, ARefusedTapWigglesWithItsClipAndKeepsThePowerUp) {
  auto powerUp = Hold(1);
  powerUp->usable = false;
  Settle();
  const float x = IconX();
  icon->OnClick();
  // No frame runs between the two taps, so the second refusal arrives while the first wiggle is
  // still under way.
  icon->OnClick();
  EXPECT_EQ(powerUp->uses, 0);
  EXPECT_EQ(slot->held, powerUp);
  EXPECT_EQ(OneShots("Audio/use"), 0);
  EXPECT_EQ(OneShots("Audio/wiggle"), 2) << "each refusal plays the clip";
  Step();
  EXPECT_LT(IconX(), x) << "one wiggle runs";
  Settle();
  EXPECT_FLOAT_EQ(IconX(), x) << "the second wiggle did not start from the first one's offset";
}

TEST_F(CollectibleTargetIconTest, WithoutAnIconImageTheChildIconIsFoundAndTheLookupLogged) {
  auto child = GameObject::Create(CollectibleTargetIcon::IconChildName);
  auto image = child->AddComponent<Image>();
  auto bare = Widget<CollectibleTargetIcon>("Bare", [&](CollectibleTargetIcon& i) {
    // The child is attached while the widget is being set up and its icon field is left unset, so
    // the lookup has something to find by name.
    child->transform()->SetParent(i.transform(), false);
    i.sprites = List<std::string>({"invisible"});
  });
  Step();
  EXPECT_EQ(bare->icon, image);
  EXPECT_TRUE(log().Contains("CollectibleTargetIcon: no icon image", LogLevel::Error));
}

// A destroyed icon hears no more of the slot; the hook to it then does nothing.
TEST_F(CollectibleTargetIconTest, TheSlotSubscriptionEndsWithTheIcon) {
  Object::Destroy(icon->gameObject());
  Step();
  // Cleared once the icon is gone, so the error count below covers just the new power-up and the
  // hook call.
  log().Clear();
  Hold(2);
  ScreenHooks::WigglePowerUpIcon();
  Step();
  EXPECT_EQ(ScreenHooks::PowerUpIconTarget(), std::nullopt);
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
