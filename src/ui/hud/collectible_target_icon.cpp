/*
 * Keeps the icon's scale and sprite in step with the power-up slot: each change the slot reports
 * runs Refresh, which replaces the running show or hide tween with the one for the new state. An
 * icon that has grown in pops, and a tap the slot accepts pops it too and then wiggles it. tweenId
 * tracks showing and hiding, wiggleId the wiggle; the pops are not tracked.
 */
#include "ui/hud/collectible_target_icon.h"

#include "engine/clr/log.h"
#include "engine/tween/tween.h"
#include "entities/powerups/power_up_slot.h"
#include "ui/hud/hud_motion.h"

namespace tween = engine::tween;
using engine::Vector3;

namespace {
constexpr float kShowTime = 0.25f;
constexpr float kPopPeak = 1.2f;
constexpr float kPopTime = 0.1f;
constexpr float kWiggleOffset = -5.0f;
}  // namespace

// The handler reports later changes; what the slot holds already is picked up by the direct call.
void CollectibleTargetIcon::Start() {
  Refresh();
  PowerUpSlot::AddChangedHandler(this, &CollectibleTargetIcon::Refresh);
}

// Names the same object and method as Start, so that the handler does not outlive the icon.
void CollectibleTargetIcon::OnDestroy() { PowerUpSlot::RemoveChangedHandler(this, &CollectibleTargetIcon::Refresh); }

Vector3 CollectibleTargetIcon::GetTargetWorldPoint() {
  if (!hasCachedTarget) {
    cachedTarget = hud_motion::RectCentreWorld(transform());
    hasCachedTarget = true;
  }
  return cachedTarget;
}

bool CollectibleTargetIcon::HeldSprite(std::string& sprite) const {
  engine::Ref<PowerUpSlot> slot = PowerUpSlot::Instance();
  if (slot == nullptr || slot->held == nullptr) return false;
  const int kind = slot->held->Kind();
  // With 3 sprites, kinds 0 to 2 pass; kind 3 is logged and then treated like an empty slot, so
  // Refresh shrinks the icon away.
  if (kind < 0 || kind >= sprites.Count()) {
    engine::Debug::LogError("CollectibleTargetIcon: no sprite for power-up kind " + std::to_string(kind) + " (" +
                            std::to_string(sprites.Count()) + " sprites); the icon stays hidden");
    return false;
  }
  sprite = sprites[kind];
  return true;
}

void CollectibleTargetIcon::Refresh() {
  // The error is logged even when the child supplies the image. Once found, the image stays in
  // icon and this lookup is not repeated.
  if (icon == nullptr) {
    if (engine::Ref<engine::Transform> child = transform()->Find(IconChildName); child != nullptr)
      icon = child->GetComponent<engine::Image>();
    engine::Debug::LogError("CollectibleTargetIcon: no icon image was set; using the image of the child '" +
                            IconChildName + "'");
    if (icon == nullptr) return;
  }
  // A hide still running would scale the icon against the show that follows, and the other way
  // round.
  tween::Cancel(tweenId);
  engine::Ref<CollectibleTargetIcon> self(this);
  std::string sprite;
  if (HeldSprite(sprite)) {
    icon->sprite = sprite;
    tweenId = tween::Scale(icon->gameObject(), Vector3(1.0f, 1.0f, 1.0f), kShowTime)
                  .SetOnComplete([self] { self->Pop(); })
                  .SetOwner(self)
                  .Id();
  } else {
    tweenId = tween::Scale(icon->gameObject(), Vector3::zero(), kShowTime).SetOwner(self).Id();
  }
}

void CollectibleTargetIcon::OnClick() {
  engine::Ref<PowerUpSlot> slot = PowerUpSlot::Instance();
  if (slot == nullptr) {
    engine::Debug::LogError("CollectibleTargetIcon: the scene has no power-up slot");
    return;
  }
  // A refused use ends here, with neither motion nor clip.
  if (!slot->UsePowerUp()) return;
  if (icon != nullptr) {
    engine::Ref<CollectibleTargetIcon> self(this);
    tween::Scale(icon->gameObject(), Vector3(kPopPeak, kPopPeak, kPopPeak), kPopTime)
        .SetLoopPingPong(1)
        .SetOnComplete([self] { self->Wiggle(); })
        .SetOwner(self);
  }
  hud_motion::PlayClip(useClip);
}

void CollectibleTargetIcon::Pop() {
  if (icon == nullptr) return;
  tween::Scale(icon->gameObject(), Vector3(kPopPeak, kPopPeak, kPopPeak), kPopTime)
      .SetLoopPingPong(1)
      .SetOwner(engine::Ref<CollectibleTargetIcon>(this));
}

void CollectibleTargetIcon::Wiggle() {
  hud_motion::PlayClip(wiggleClip);
  if (icon == nullptr) return;
  wiggleId = hud_motion::Nudge(icon->gameObject(), kWiggleOffset, wiggleTime, wiggleId);
}
