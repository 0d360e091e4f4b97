/*
 * Shows one of the manager's three missions and pays out its reward. Refresh, UpdateTexts and
 * ClaimReward each fetch the mission anew, because the manager may have replaced it since the last
 * call. Refresh either slides the bar to the current progress, plays the completion effect or sets
 * the claimed look, while ClaimReward credits and saves first and then starts a show of tweens and
 * timed calls. Tween callbacks hold a Ref to the panel and test it, since a tween may outlive the
 * panel it moves. Unassigned scene references are tolerated: the matching part of the display is
 * skipped.
 */
#include "progression/missions/mission_panel.h"

#include "core/audio/sound_manager.h"
#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"
#include "entities/effects/screen_hooks.h"
#include "progression/missions/mission_manager.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr int InOutCubic = 7;
const Vector3 kClaimedRotation(-90.0f, 0.0f, 0.0f);

void PlayThroughSoundManager(const Ref<engine::AudioClip>& clip) {
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

// Takes a pointer to the member rather than a clip, so the clip is read only once the sound
// manager is known to exist. Without a manager the call is silent.
void PlaySoundManagerClip(Ref<engine::AudioClip> SoundManager::*clip) {
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound((*sound.Get()).*clip);
}
}  // namespace

void MissionPanel::Awake() {
  if (completedObject != nullptr) completedObject->SetActive(false);
}

bool MissionPanel::FetchMission() {
  Ref<MissionManager> manager = MissionManager::Instance();
  // An empty slot stores null in `mission`, and the false result then tells callers not to touch
  // it.
  switch (slot) {
    case 1: mission = manager->SlotMission1(); break;
    case 2: mission = manager->SlotMission2(); break;
    case 3: mission = manager->WeeklyMission(); break;
    default:
      engine::Debug::LogError("MissionPanel: slot " + std::to_string(slot) + " is none of 1, 2 and 3");
      break;
  }
  return mission != nullptr;
}

float MissionPanel::BarValue() const { return progressBar != nullptr ? progressBar->value() : 0.0f; }

// Tying the bar to the clip makes the fill end together with the sound. Without a clip the time is
// 0, so the tween has no duration.
float MissionPanel::BarTweenTime() const { return completionClip != nullptr ? completionClip->length() : 0.0f; }

void MissionPanel::Refresh(bool silent) {
  if (!FetchMission()) return;
  const float progress = mission->Progress();
  Ref<MissionPanel> self(this);
  // An exact comparison: completion has to arrive as exactly 1. Anything else only slides the bar
  // from where it stands, and `displayedProgress` is left alone.
  if (progress != 1.0f) {
    tween::Value(gameObject(), BarValue(), progress, BarTweenTime(), [self](float v) {
      if (self != nullptr) self->SetProgressBar(v);
    });
    return;
  }
  // `displayedProgress` is the value the completion effect starts from. If it was already 1, the
  // bar is first put at half, so the effect runs from 0.5 to 1 instead of standing still; a bar at
  // 0.3 with another stored value runs from 0.3 to 1.
  if (displayedProgress == 1.0f) SetProgressBar(0.5f);
  displayedProgress = BarValue();
  if (!mission->RewardClaimed()) {
    if (!silent) PlayCompletionEffect();
    return;
  }
  // A claimed mission gets its final look without any tween: full bar, turned reward object, dark
  // flare and no completed mark.
  SetProgressBar(1.0f);
  if (completedObject != nullptr) completedObject->SetActive(false);
  if (rewardObject != nullptr) rewardObject->transform()->set_localEulerAngles(kClaimedRotation);
  SetFlareBrightness(0.0f);
}

// Puts the reward, flare and completed mark back to their unclaimed look, then fills the bar. The
// mark appears from the tween's completion callback, so it cannot show before the bar is full.
void MissionPanel::PlayCompletionEffect() {
  PlayThroughSoundManager(completionClip);
  if (rewardObject != nullptr) rewardObject->transform()->set_localEulerAngles(Vector3::zero());
  SetFlareBrightness(0.0f);
  if (completedObject != nullptr) completedObject->SetActive(false);
  Ref<MissionPanel> self(this);
  tween::Value(gameObject(), displayedProgress, 1.0f, BarTweenTime(), [self](float v) {
    if (self != nullptr) self->SetProgressBar(v);
  })
      .SetEase(InOutCubic)
      .SetOnComplete([self] {
        if (self != nullptr) self->ShowCompleted();
      });
}

void MissionPanel::ShowCompleted() {
  // Played before the null check, so the sound is heard even on a panel without a completed mark.
  PlaySoundManagerClip(&SoundManager::missionCompleteClip);
  if (completedObject == nullptr) return;
  completedObject->SetActive(true);
  // Starts from zero scale so the mark grows to full size over a quarter of a second, also when it
  // is shown again.
  completedObject->transform()->set_localScale(Vector3::zero());
  tween::Scale(completedObject, Vector3::one(), 0.25f);
}

void MissionPanel::UpdateTexts() {
  if (!FetchMission()) return;
  if (descriptionText != nullptr) descriptionText->text = mission->Description();
  // The time left is text computed at this moment; it counts down only as often as UpdateTexts is
  // called.
  if (timeLeftText != nullptr) timeLeftText->text = TimeLeftPrefix + mission->TimeLeftText();
}

void MissionPanel::ClaimReward() {
  // The fetch has to come first, because the later conditions read the mission it stores. The
  // order also means an empty slot is refused just like an unfinished or already claimed mission.
  if (!FetchMission() || mission->Progress() < 1.0f || mission->RewardClaimed()) {
    Refuse();
    return;
  }
  const engine::Ptr<Reward> reward = mission->ClaimReward();
  // Payout divides by the amount, so only a positive one may reach it.
  if (reward == nullptr || reward->Amount() <= 0) return;
  const int amount = reward->Amount();
  // The whole reward is credited and saved before the mission is saved as claimed: a scene load, a
  // closed screen or a killed process during the payout's show can neither lose a coin nor pay twice.
  PlayerProgress::Instance()->AddCoins(amount);
  MissionManager::Instance()->Save();
  Payout(amount);
}

void MissionPanel::Payout(int amount) {
  PlaySoundManagerClip(&SoundManager::rewardClip);
  if (rewardObject != nullptr) tween::RotateLocal(rewardObject, kClaimedRotation, 0.2f).SetEase(InOutCubic);
  Ref<MissionPanel> self(this);
  if (flareObject != nullptr)
    tween::Value(flareObject, 0.0f, FlarePeak, 0.2f, [self](float v) {
      if (self != nullptr) self->SetFlareBrightness(v);
    });
  if (rewardParticles != nullptr) rewardParticles->Play();
  ScreenHooks::ShowCoinGain(amount);
  // Spreads the coins over one second: for 4 coins the calls come at 0.25, 0.5, 0.75 and 1 second.
  // The last one always lands before EndPayout at 1.5 seconds.
  for (int i = 1; i <= amount; ++i)
    Invoke(&MissionPanel::PayOneCoin, static_cast<float>(i) / static_cast<float>(amount));
  Invoke(&MissionPanel::EndPayout, PayoutTime);
}

void MissionPanel::PayOneCoin() {
  const float now = engine::Time::time();
  // Limits the clinks, not the coins: with 50 coins the calls are 0.02 seconds apart, and several
  // pass in silence until more than 0.1 seconds have gone by since the last sound.
  if (now > lastCoinSoundTime + CoinSoundGap) {
    PlaySoundManagerClip(&SoundManager::coinClip);
    lastCoinSoundTime = now;
  }
}

void MissionPanel::EndPayout() {
  Ref<MissionPanel> self(this);
  // Mirrors the rise in Payout: the flare falls from the same peak back to 0, so a changed
  // FlarePeak keeps the two joined.
  if (flareObject != nullptr)
    tween::Value(flareObject, FlarePeak, 0.0f, 0.25f, [self](float v) {
      if (self != nullptr) self->SetFlareBrightness(v);
    });
  if (rewardParticles != nullptr) rewardParticles->Stop();
}

void MissionPanel::Refuse() {
  PlaySoundManagerClip(&SoundManager::interfaceClip);
  // The shake is measured from the current position. Starting another one midway, say at 103 for a
  // panel resting at 100, would swing to 108 and could leave the panel displaced. The sound above
  // still answers each press.
  if (tween::IsTweening(shakeTweenId)) return;
  const float x = transform()->localPosition().x;
  shakeTweenId = tween::MoveLocalX(gameObject(), x + 5.0f, shakeDuration).SetLoopPingPong(3).Id();
}

void MissionPanel::SetProgressBar(float value) {
  if (progressBar != nullptr) progressBar->set_value(value);
}

void MissionPanel::SetFlareBrightness(float value) {
  if (rewardFlare != nullptr) rewardFlare->brightness = value;
}

// The names are plain strings, so renaming a member does not change them and has to be carried
// over by hand. `mission` is not registered: FetchMission fills it at run time.
void MissionPanel::Describe(engine::TypeBuilder<MissionPanel>& t) {
  t.Field("descriptionText", &MissionPanel::descriptionText)
      .Field("progressBar", &MissionPanel::progressBar)
      .Field("completedObject", &MissionPanel::completedObject)
      .Field("completionClip", &MissionPanel::completionClip)
      .Field("timeLeftText", &MissionPanel::timeLeftText)
      .Field("slot", &MissionPanel::slot)
      .Field("displayedProgress", &MissionPanel::displayedProgress)
      .Field("shakeDuration", &MissionPanel::shakeDuration)
      .Field("shakeTweenId", &MissionPanel::shakeTweenId)
      .Field("lastCoinSoundTime", &MissionPanel::lastCoinSoundTime)
      .Field("flareObject", &MissionPanel::flareObject)
      .Field("rewardObject", &MissionPanel::rewardObject)
      .Field("rewardParticles", &MissionPanel::rewardParticles)
      .Field("rewardFlare", &MissionPanel::rewardFlare)
      .Method("RefreshAnimated", &MissionPanel::RefreshAnimated)
      .Method("Refresh", &MissionPanel::Refresh)
      .Method("UpdateTexts", &MissionPanel::UpdateTexts)
      .Method("ClaimReward", &MissionPanel::ClaimReward)
      .Method("PayOneCoin", &MissionPanel::PayOneCoin)
      .Method("EndPayout", &MissionPanel::EndPayout)
      .Method("SetProgressBar", &MissionPanel::SetProgressBar)
      .Method("SetFlareBrightness", &MissionPanel::SetFlareBrightness)
      .Method("ShowCompleted", &MissionPanel::ShowCompleted);
}
