/*
 * Chooses between growing in, popping and shrinking away by comparing the new value with
 * shownValue, the last one set. A change first cancels the tween in tweenId, then starts the next
 * motion and stores its id there.
 */
#include "ui/hud/hud_counter_badge.h"

#include <string>

#include "engine/tween/tween.h"
#include "ui/hud/hud_motion.h"

namespace tween = engine::tween;
using engine::Vector3;

namespace {
constexpr float kGrowTime = 0.25f;
constexpr float kPopPeak = 1.25f;
constexpr float kPopHalf = 0.125f;
}  // namespace

void HudCounterBadge::Awake() {
  instance_ = engine::Ref<HudCounterBadge>(this);
  badgeObject = gameObject();
}

void HudCounterBadge::Start() {
  SetFollow(false);
  badgeObject->SetActive(false);
}

void HudCounterBadge::SetValue(int value, bool showZero) {
  if (value == shownValue) return;
  // A shrink left running would deactivate the badge at its end, after the new value had brought
  // it back.
  tween::Cancel(tweenId);
  if (value > 0) Show(value, true);
  else if (value == 0 && showZero) Show(value, false);
  else Hide();
  // Stored last, because Show still needs the previous value to pick its motion.
  shownValue = value;
}

// `reveal` activates the badge and makes the marker follow; a zero shown while the badge is up only pops.
void HudCounterBadge::Show(int value, bool reveal) {
  // Judged by the last value, not by the object: after -1 a 5 grows in from zero scale, while
  // after a hidden 0 it pops through the peak.
  const bool fromHidden = shownValue < 0;
  if (reveal || fromHidden) {
    badgeObject->SetActive(true);
    SetFollow(true);
  }
  engine::Ref<HudCounterBadge> self(this);
  if (fromHidden) {
    badgeObject->transform()->set_localScale(Vector3::zero());
    SetText(value);
    tweenId = tween::Scale(badgeObject, Vector3(1.0f, 1.0f, 1.0f), kGrowTime).SetOwner(self).Id();
    return;
  }
  // The way back from the peak is a tween of its own; taking over its id lets the next value
  // cancel that half too.
  tweenId = hud_motion::PopThroughPeak(
      badgeObject, kPopPeak, kPopHalf, self, [self, value] { self->SetText(value); },
      [self](int back) { self->tweenId = back; });
}

void HudCounterBadge::Hide() {
  engine::Ref<HudCounterBadge> self(this);
  tweenId = tween::Scale(badgeObject, Vector3::zero(), kGrowTime)
                .SetOnComplete([self] {
                  self->SetFollow(false);
                  self->badgeObject->SetActive(false);
                })
                .SetOwner(self)
                .Id();
}

void HudCounterBadge::SetFollow(bool follow) {
  if (marker != nullptr) marker->follow = follow;
}

void HudCounterBadge::SetText(int value) {
  if (label != nullptr) label->text = std::to_string(value);
}
