/*
 * Writes the star label and starts its two motions, the wiggle and the pop, through the hud_motion
 * helpers. SetText shows earned against total, while the callback of a pop replaces that text with
 * the progress counter alone.
 */
#include "ui/lists/star_counter.h"

#include "core/audio/sound_manager.h"
#include "core/progress/player_progress.h"
#include "engine/tween/tween.h"
#include "ui/hud/hud_motion.h"

namespace {
constexpr float kWiggleOffset = 5.0f;
constexpr float kPopScale = 1.2f;
constexpr float kPopHalf = 0.1f;
}  // namespace

void StarCounter::SetText(int earned, int total) {
  if (label != nullptr) label->text = std::to_string(earned) + Separator + std::to_string(total);
}

void StarCounter::Wiggle() {
  if (engine::Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr)
    hud_motion::PlayClip(sound->interfaceClip);
  // The last wiggle's id goes in and the new one is kept for the next call.
  wiggleTween = hud_motion::Nudge(gameObject(), kWiggleOffset, wiggleTime, wiggleTween);
}

engine::Vector3 StarCounter::WorldCenter() {
  // Measured on the first call only; later calls return the same point even if the label has moved
  // since.
  if (!hasWorldCenter) {
    worldCenter = hud_motion::RectCentreWorld(transform());
    hasWorldCenter = true;
  }
  return worldCenter;
}

void StarCounter::Pop() {
  engine::Ref<StarCounter> self(this);
  hud_motion::PopThroughPeak(gameObject(), kPopScale, kPopHalf, self, [self] { self->ShowCounter(); });
}

void StarCounter::ShowCounter() {
  if (label != nullptr) label->text = std::to_string(PlayerProgress::Instance()->Counter());
}
