/*
 * Puts a cloak on the current player and takes it off when a shared move count runs out. Activate
 * enters the cloak, claims the badge and starts the counter, whose callback runs End, while a
 * repeating ShowRemaining refreshes the badge and withdraws once the cloaked player is gone.
 */
#include "entities/powerups/invisibility_power_up.h"

#include "core/audio/sound_manager.h"
#include "engine/clr/log.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/powerups/power_up_badge.h"

using engine::Ref;

namespace {
const std::string kPopup = "INVISIBLE";
constexpr float BadgeRate = 0.25f;
}  // namespace

engine::Ptr<MoveCounter> InvisibilityPowerUp::Counter() {
  if (counter_ == nullptr) counter_ = engine::MakePlain<MoveCounter>();
  return counter_;
}

void InvisibilityPowerUp::Activate() {
  Ref<SoundManager> sound = SoundManager::Instance();
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr)
    effects->ShowPopupWithSound(kPopup, sound != nullptr ? sound->powerUpPopupClip : Ref<engine::AudioClip>());
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogError("InvisibilityPowerUp: there is no player to cloak");
    return;
  }
  Ref<InvisibilityPowerUp> self(this);
  // Cloaked again before the earlier one lets go, so a player under both never shows in between.
  player->EnterCloak(this);
  if (cloaked_ != nullptr && cloaked_ != player) cloaked_->LeaveCloak(this);
  cloaked_ = player;
  PowerUpBadge::Claim(this, Kind());
  // Runs after this one has claimed the badge, so the earlier one's closing -1 is not written over
  // the new count.
  if (counting_ != nullptr && counting_ != self) counting_->Withdraw();
  counting_ = self;
  Counter()->Start(amount, [self] {
    if (self != nullptr) self->End();
  });
  // Without this, activating the same power-up again would leave two repeats running.
  CancelInvoke(&InvisibilityPowerUp::ShowRemaining);
  ShowRemaining();
  InvokeRepeating(&InvisibilityPowerUp::ShowRemaining, BadgeRate, BadgeRate);
}

void InvisibilityPowerUp::ShowRemaining() {
  // A cloaked clone that has gone takes its cloak and its count with it.
  if (cloaked_ == nullptr) {
    Withdraw();
    return;
  }
  PowerUpBadge::Show(this, Counter()->remaining - 1, true);
}

void InvisibilityPowerUp::End() {
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(sound->powerUpEndClip);
  Withdraw();
}

void InvisibilityPowerUp::Withdraw() {
  if (cloaked_ != nullptr) cloaked_->LeaveCloak(this);
  cloaked_ = nullptr;
  CancelInvoke(&InvisibilityPowerUp::ShowRemaining);
  // The value the never-ending count would show next: -1 hides the badge.
  PowerUpBadge::Release(this, -1, true);
  // An instance that no longer counts must not clear the hold of the one that took over.
  if (counting_ == Ref<InvisibilityPowerUp>(this)) counting_ = nullptr;
}

void InvisibilityPowerUp::ResetClassWide() {
  counter_ = nullptr;
  counting_ = nullptr;
}
