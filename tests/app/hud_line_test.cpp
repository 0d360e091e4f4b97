// The run HUD as the terminal shows it: the power-up key, the held power-up, the badge and a coin gain.
#include <gtest/gtest.h>

#include <string>

#include "app/view_model.h"
#include "core/events/event_bus.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "entities/powerups/power_up_badge.h"
#include "entities/powerups/power_up_slot.h"
#include "host_scene.h"
#include "run/session/game_session.h"
#include "ui/hud/coin_counter.h"
#include "ui/hud/coin_gain_label.h"
#include "ui/hud/collectible_target_icon.h"
#include "ui/hud/hud_counter_badge.h"

using namespace engine;

namespace {

// Counts its moves down on the badge from 11, as the invisibility does; kind 0 by default.
class BadgedPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(BadgedPowerUp, PowerUpTrigger)

 public:
  int kind = 0;
  // Counts activations, so a test can tell a key press that was ignored from one that reached the
  // power-up.
  int uses = 0;

  int Kind() override { return kind; }
  void Activate() override {
    ++uses;
    PowerUpBadge::Claim(this, kind);
    // The badge gets one less than `amount`, so an `amount` of 8 shows 7.
    PowerUpBadge::Show(this, amount - 1, true);
  }
};

class HudLineTest : public HostScene {
 protected:
  Ref<PowerUpSlot> slot;
  Ref<GameObject> hud;

  void SetUp() override {
    // Must come first: the base fills `panels`, which the run HUD is taken from below.
    HostScene::SetUp();
    EventBus::Instance();  // awake before the slot: a bus waking later clears it
    GameObject::Create("Session")->AddComponent<GameSession>();
    // The screen's enum value doubles as the index into the sixteen panels, which are added to the
    // navigator in the same order.
    hud = panels[static_cast<int>(ScreenId::RunHud)];
    slot = Under<PowerUpSlot>("Slot");
    Under<CollectibleTargetIcon>("PowerUp", [](CollectibleTargetIcon& icon) {
      icon.sprites = List<std::string>({"a", "b", "c", "d", "e"});
      icon.icon = GameObject::Create("Icon")->AddComponent<Image>();
    });
    // Made before the badge, whose set-up callback stores this label while the badge is still
    // inactive.
    auto badgeLabel = Under<Text>("BadgeLabel");
    Under<HudCounterBadge>("Badge", [&](HudCounterBadge& badge) { badge.label = badgeLabel; });
    auto coinsLabel = Under<Text>("CoinsValue");
    Under<CoinCounter>("Coins", [&](CoinCounter& counter) {
      counter.registersInstance = true;
      counter.label = coinsLabel;
    });
    Under<CoinGainLabel>("Gain", [](CoinGainLabel& gain) { gain.gameObject()->AddComponent<Text>(); });
  }
  // A component on a new object under the run HUD, set up before it wakes.
  template <class T>
  Ref<T> Under(const std::string& name, const std::function<void(T&)>& setUp = nullptr) {
    auto go = GameObject::Create(name);
    // Inactive while it is built, so the component does not wake on being added; `setUp` fills its
    // fields first and the activation below wakes it with them in place.
    go->SetActive(false);
    go->transform()->SetParent(hud->transform(), false);
    Ref<T> component = go->template AddComponent<T>();
    if (setUp) setUp(*component.Get());
    go->SetActive(true);
    return component;
  }
  Ref<BadgedPowerUp> Hold(int kind) {
    auto powerUp = GameObject::Create("PowerUp")->AddComponent<BadgedPowerUp>();
    // Set before the slot receives the power-up. `amount` stays at its default, and a test may
    // still change it until the key is pressed, since only `Activate` reads it.
    powerUp->kind = kind;
    slot->SetPowerUp(powerUp);
    return powerUp;
  }
  // Needs `Drive` first, because `frontEnd` is null until then.
  std::string Line() const { return app::TopLine(frontEnd->lastView()); }
};

TEST_F(HudLineTest, ThePowerUpKeyUsesTheHeldPowerUpOnTheRunHudOnlyAndTheLineShowsItsBadge) {
  Drive("0.3 p down\n0.35 p up\n1.0 p down\n1.05 p up\n");
  // Times are absolute on the scene's clock, not durations: this runs the twelve frames from 0 up
  // to 0.2 s, and the next call carries on from there.
  PlayUntil(0.2);
  auto powerUp = Hold(0);
  // Covers the first press, at 0.3 s, while the start screen is still up. The run HUD is shown
  // only after it, so the second press, at 1.0 s, is the one that counts.
  PlayUntil(0.6);
  EXPECT_EQ(powerUp->uses, 0) << "the start screen shows no power-up icon to tap";
  navigator->Show(ScreenId::RunHud);
  PlayUntil(0.9);
  EXPECT_NE(Line().find("POWER-UP invisibility"), std::string::npos) << Line();
  EXPECT_EQ(Line().find("left"), std::string::npos) << "no badge yet: " << Line();
  PlayUntil(1.2);
  EXPECT_EQ(powerUp->uses, 1);
  EXPECT_EQ(slot->held, nullptr);
  EXPECT_EQ(Line().find("POWER-UP"), std::string::npos) << Line();
  EXPECT_NE(Line().find("11 moves left"), std::string::npos) << Line();
  // The search starts two characters past the start of "11 moves", just behind its own "11", so
  // only a second one further along would fail.
  EXPECT_EQ(Line().find("11", Line().find("11 moves") + 2), std::string::npos)
      << "the badge's own text is not repeated: " << Line();
}

TEST_F(HudLineTest, ABadgeCountsSecondsForTheTimedKinds) {
  Drive("0.6 p down\n0.65 p up\n");
  PlayUntil(0.2);
  auto powerUp = Hold(4);
  // Read when the press at 0.6 s activates the power-up, which puts 7 on the badge; kind 4 makes
  // the line read it as seconds.
  powerUp->amount = 8;
  navigator->Show(ScreenId::RunHud);
  PlayUntil(1.0);
  EXPECT_NE(Line().find("7 s left"), std::string::npos) << Line();
}

TEST_F(HudLineTest, ACoinGainShowsWhileItsLabelFades) {
  Drive();
  PlayUntil(0.2);
  navigator->Show(ScreenId::RunHud);
  PlayUntil(0.5);
  CoinGainLabel::Instance()->Show(50);
  // Half a second after the gain appeared it must still be readable; at 3.6 s, 3.1 s after it
  // appeared, it must be gone.
  PlayUntil(1.0);
  EXPECT_NE(Line().find("+50"), std::string::npos) << Line();
  // First and last match coincide when the text occurs once, but also when it is absent, which is
  // why the check above comes first.
  EXPECT_EQ(Line().find("+50"), Line().rfind("+50")) << "said once: " << Line();
  PlayUntil(3.6);
  EXPECT_EQ(Line().find("+50"), std::string::npos) << "gone once the fade ends: " << Line();
}

}  // namespace
