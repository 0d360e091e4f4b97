/*
 * Runs one slow-time period: it changes the player's time factor, takes a hold on slow time and
 * starts a countdown whose callback undoes both. A class-wide pair, the active timer and its
 * owner, lets a newer time slow inherit the seconds left and make the older one withdraw. Factor,
 * hold and badge are keyed by the instance, so each one undoes only its own.
 */
#include "entities/powerups/time_slow_power_up.h"

#include <algorithm>
#include <string>

#include "engine/loop/time.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "entities/player/player_character.h"
#include "entities/powerups/power_up_badge.h"

using engine::Ref;

namespace {
const std::string kPopup = "SLOW TIME";
constexpr float BadgeRate = 0.25f;
// Any mode but the scaled one counts real time.
constexpr int RealTimeMode = 0;
}  // namespace

bool TimeSlowPowerUp::CanUse() { return engine::Time::timeScale() == 1.0f; }

void TimeSlowPowerUp::Activate() {
  Ref<GameplayEffects> effects = GameplayEffects::Instance();
  if (effects != nullptr) effects->ShowPopup(kPopup);
  if (Ref<PlayerCharacter> player = PlayerCharacter::Current(); player != nullptr) {
    player->SetTimeFactorB(this, PlayerFactor);
    slowed_ = player;
  }
  ScreenHooks::HoldSlowTime(this);
  holding_ = true;
  timer = gameObject()->AddComponent<CountdownTimer>();
  float carry = 0.0f;
  // End clears the owner but not this timer, so a countdown that has already run out can still be
  // found here.
  if (activeTimer_ != nullptr) {
    // A finished timer leaves nothing to carry, not a debt.
    carry = std::max(activeTimer_->remaining, 0.0f);
    activeTimer_->Stop();
  }
  // The one taken over never reaches its end: what it holds is let go now, after this one holds.
  if (active_ != nullptr && active_ != Ref<TimeSlowPowerUp>(this)) active_->Withdraw();
  activeTimer_ = timer;
  active_ = Ref<TimeSlowPowerUp>(this);
  Ref<TimeSlowPowerUp> self(this);
  // With 4 seconds carried over and an amount of 12, the new countdown is set to 16. The callback
  // checks its reference because this component may be gone by then.
  timer->Setup(RealTimeMode, [self] {
    if (self != nullptr) self->End();
  }, carry + static_cast<float>(amount));
  timer->Start();
  if (effects != nullptr) effects->ShowPowerUpTint();
  PowerUpBadge::Claim(this, Kind());
  // The repeating call first comes after 0.25 seconds, so the badge is filled once by hand.
  ShowRemaining();
  InvokeRepeating(&TimeSlowPowerUp::ShowRemaining, BadgeRate, BadgeRate);
}

void TimeSlowPowerUp::ShowRemaining() {
  // The cast cuts the fraction: 11.9 seconds left shows as 11.
  if (timer != nullptr) PowerUpBadge::Show(this, static_cast<int>(timer->remaining), false);
}

void TimeSlowPowerUp::End() {
  Withdraw();
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) effects->HidePowerUpTint();
  if (active_ == Ref<TimeSlowPowerUp>(this)) active_ = nullptr;
}

void TimeSlowPowerUp::Withdraw() {
  // The flag keeps a second withdrawal from releasing a hold that is no longer there.
  if (holding_) ScreenHooks::ReleaseSlowTime(this);
  holding_ = false;
  if (slowed_ != nullptr) slowed_->SetTimeFactorB(this, 1.0f);
  slowed_ = nullptr;
  CancelInvoke(&TimeSlowPowerUp::ShowRemaining);
  PowerUpBadge::Release(this, 0, false);
}

void TimeSlowPowerUp::ResetClassWide() {
  activeTimer_ = nullptr;
  active_ = nullptr;
}
