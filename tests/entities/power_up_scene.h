#pragma once
// The scenario scene with what the power-ups reach: the slot, the camera follow, the analytics tracker,
// the effects' popup and tint, and the HUD hooks (badge, icon wiggle, world marker) recorded. The player
// is bodied and tagged as the prefab makes it, so it collects the pickups it walks into.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "entities/effects/screen_hooks.h"
#include "entities/pickups/power_up_pickup.h"
#include "entities/powerups/power_up_slot.h"
#include "scenario_scene.h"
#include "services/analytics/analytics_tracker.h"
#include "world/camera/camera_follow.h"
#include "world/tags.h"

struct BadgeWrite {
  int value;
  bool showZero;
  bool operator==(const BadgeWrite&) const = default;
};

class PowerUpScene : public ScenarioScene {
 protected:
  engine::Ref<PowerUpSlot> slot;
  engine::Ref<CameraFollow> camera;
  engine::Ref<AnalyticsTracker> tracker;
  std::vector<BadgeWrite> badge;
  std::vector<engine::Ref<engine::Transform>> marked;
  int wiggles = 0;

  // The hooks are recorded after the fixture registers the game's types, which fill them with the HUD's.
  void SetUp() override {
    ScenarioScene::SetUp();
    saved_ = {ScreenHooks::badgeValue, ScreenHooks::wigglePowerUpIcon, ScreenHooks::markWorldTarget};
    ScreenHooks::badgeValue = [this](int value, bool showZero) { badge.push_back({value, showZero}); };
    ScreenHooks::wigglePowerUpIcon = [this] { ++wiggles; };
    ScreenHooks::markWorldTarget = [this](engine::Ref<engine::Transform> target) { marked.push_back(target); };
  }
  void TearDown() override {
    ScenarioScene::TearDown();
    ScreenHooks::badgeValue = std::get<0>(saved_);
    ScreenHooks::wigglePowerUpIcon = std::get<1>(saved_);
    ScreenHooks::markWorldTarget = std::get<2>(saved_);
  }

  void BuildScene() override {
    ScenarioScene::BuildScene();
    navigator->fallbackClips.Add(Clip("Audio/whoosh"));
    effects->popupText = engine::GameObject::Create("PopupText")->AddComponent<engine::Text>();
    effects->popupObject = engine::GameObject::Create("Popup");
    effects->powerUpTint = engine::GameObject::Create("Tint")->AddComponent<engine::Image>();
    effects->cloakEffect = engine::GameObject::Create("CloakFx")->AddComponent<engine::ParticleSystem>();
    slot = engine::GameObject::Create("Slot")->AddComponent<PowerUpSlot>();
    camera = engine::GameObject::Create("Camera")->AddComponent<CameraFollow>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
  }

  engine::Ref<PlayerCharacter> PlaceBodiedPlayer(int x, int z) {
    PlacePlayer(x, z);
    player->gameObject()->set_tag(Tags::Player);
    auto body = player->gameObject()->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto box = player->gameObject()->AddComponent<engine::BoxCollider>();
    box->center = engine::Vector3(0, 4.5f, 0);
    box->size = engine::Vector3(8, 9, 8);
    return player;
  }

  // A power-up in the slot, as a collected pickup leaves it.
  template <class T>
  engine::Ref<T> Hold(int amount = 12) {
    auto powerUp = engine::GameObject::Create(T::StaticType().name)->template AddComponent<T>();
    powerUp->amount = amount;
    slot->SetPowerUp(powerUp);
    return powerUp;
  }

  // Badge writes from `from` on.
  std::vector<BadgeWrite> BadgeSince(std::size_t from) const {
    return std::vector<BadgeWrite>(badge.begin() + static_cast<long>(std::min(from, badge.size())), badge.end());
  }

 private:
  std::tuple<decltype(ScreenHooks::badgeValue), decltype(ScreenHooks::wigglePowerUpIcon),
             decltype(ScreenHooks::markWorldTarget)>
      saved_;
};
