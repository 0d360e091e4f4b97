/*
 * Runs a boost once: Start records the player and calls the kind's Begin, then the countdown or
 * destruction leads to Finish, which calls End.
 */
#include "entities/boosts/timed_boost.h"

#include <algorithm>

#include "entities/player/player_character.h"

void TimedBoost::Start() {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogError("TimedBoost: there is no player to boost");
    return;
  }
  timer = gameObject()->AddComponent<CountdownTimer>();
  engine::Ref<TimedBoost> self(this);
  timer->Setup(TimerMode(), [self] {
    if (self != nullptr) self->Finish();
  }, duration);
  target_ = player;
  running_ = true;
  runningBoosts_.push_back(self);
  Begin(*player.Get());
  timer->Start();
}

void TimedBoost::OnDestroy() {
  // Set before Finish so that ShowSelf leaves the dying object's active state alone.
  destroying_ = true;
  Finish();
}

void TimedBoost::Finish() {
  if (!running_) return;
  // Cleared before End is called, so End runs at most once even when destruction follows the
  // countdown.
  running_ = false;
  engine::Ref<TimedBoost> self(this);
  runningBoosts_.erase(std::remove(runningBoosts_.begin(), runningBoosts_.end(), self), runningBoosts_.end());
  engine::Ref<PlayerCharacter> player = target_;
  target_ = nullptr;
  End(player.Get());
}

void TimedBoost::DropTimer() {
  if (timer == nullptr) return;
  timer->Stop();
  engine::Object::Destroy(timer);
  timer = nullptr;
}

void TimedBoost::ShowSelf(bool shown) {
  if (!destroying_) gameObject()->SetActive(shown);
}
