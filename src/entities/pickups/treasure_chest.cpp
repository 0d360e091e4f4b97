/*
 * Decides at Start whether the chest is present and how many coins it holds, then plays the
 * opening as a chain of tweens and timed calls. Collect lifts the chest, the end of the lift runs
 * Open, and Open schedules the coin payments, the end of the effect and the closing. Open relies
 * on the coin count that Start has set.
 */
#include "entities/pickups/treasure_chest.h"

#include <cmath>

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "entities/effects/screen_hooks.h"
#include "entities/pickups/pickup_bounce.h"
#include "world/track/track_manager.h"

namespace tween = engine::tween;
using engine::Vector3;

namespace {
constexpr float CoinSoundGap = 0.1f;
constexpr int LidEase = 7;

void PlaySoundManagerClip(engine::Ref<engine::AudioClip> SoundManager::*clip) {
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound((*sound.Get()).*clip);
}
}  // namespace

void TreasureChest::Start() {
  if (triggerCollider == nullptr) triggerCollider = GetComponent<engine::Collider>();
  const int r = engine::Random::Range(0, 100);
  // A draw equal to the chance still keeps the chest: a chance of 20 would keep it for draws 0 to
  // 20.
  if (r > GameConstants::treasureChance) {
    if (triggerCollider != nullptr) triggerCollider->set_enabled(false);
    gameObject()->SetActive(false);
    return;
  }
  // The chest's own cell now: a chest placed by its chunk pays by that chunk's tier, not the first one's.
  const Vector3 cell = UpdateCell();
  engine::Ref<TrackManager> track = TrackManager::Instance();
  chunk = track != nullptr ? track->FindChunk(static_cast<int>(std::lround(cell.z))) : engine::Ref<TrackChunk>();
  coins = CoinsForChunk(chunk);
}

// A missing chunk or an unlisted tier logs an error and pays 5, the same as tier 0, so the count
// is never zero.
int TreasureChest::CoinsForChunk(const engine::Ref<TrackChunk>& chunk) {
  if (chunk == nullptr) {
    engine::Debug::LogError("TreasureChest: no track chunk under the chest");
    return 5;
  }
  switch (static_cast<int>(chunk->Tier)) {
    case 0: return 5;
    case 1: return 10;
    case 2: return 25;
    case 3: return 50;
    default:
      engine::Debug::LogError("TreasureChest: the chunk's tier has no coin amount");
      return 5;
  }
}

void TreasureChest::Collect() {
  pickup_bounce::PlayThroughSoundManager(collectClip);
  // The cancel must come before the lift, since a later one would take the lift with it and Open
  // would not run.
  tween::Cancel(gameObject());
  engine::Ref<TreasureChest> self(this);
  tween::MoveLocalY(gameObject(), 15.0f, 0.3f).SetOnComplete([self] {
    if (self != nullptr) self->Open();
  });
  EventBus::Instance()->Raise(GameEventId::TreasureCollected);
}

void TreasureChest::Open() {
  PlaySoundManagerClip(&SoundManager::rewardClip);
  if (lid != nullptr) tween::RotateLocal(lid, Vector3(-90.0f, 0.0f, 0.0f), 0.2f).SetEase(LidEase);
  TweenFlare(0.0f, FlarePeak, 0.2f);
  if (lootObject != nullptr) tween::MoveLocalY(lootObject, 15.0f, 0.4f);
  if (collectEffect != nullptr) collectEffect->Play();
  ScreenHooks::ShowCoinGain(coins);
  if (coins > 0) {
    // Coin i is due after i steps, so the last falls at PayTime: 10 coins give a step of 0.15 s,
    // 50 coins one of 0.03 s.
    const float step = PayTime / static_cast<float>(coins);
    for (int i = 1; i <= coins; ++i) Invoke(&TreasureChest::PayCoin, step * static_cast<float>(i));
  }
  Invoke(&TreasureChest::StopEffect, PayTime);
  engine::Ref<TreasureChest> self(this);
  // The end of this tween times the closing; CloseTime outlasts PayTime by a second, so the
  // payments fall due before the chest shrinks.
  tween::Scale(gameObject(), Vector3::one(), CloseTime).SetOnComplete([self] {
    if (self != nullptr) self->Close();
  });
}

void TreasureChest::PayCoin() {
  const float now = engine::Time::time();
  // With coins 0.03 s apart, the third after a sound comes at 0.09 s and stays silent; the fourth,
  // at 0.12 s, sounds.
  if (now > lastCoinSoundTime + CoinSoundGap) {
    PlaySoundManagerClip(&SoundManager::coinClip);
    lastCoinSoundTime = now;
  }
  RunSession::Instance()->AddCoins(1, false);
}

void TreasureChest::StopEffect() {
  if (collectEffect != nullptr) collectEffect->Stop();
}

void TreasureChest::Close() {
  TweenFlare(FlarePeak, 0.0f, 0.25f);
  tween::Scale(gameObject(), Vector3::zero(), 0.25f);
}

void TreasureChest::TweenFlare(float from, float to, float time) {
  if (lensFlare == nullptr) return;
  engine::Ref<TreasureChest> self(this);
  tween::Value(gameObject(), from, to, time, [self](float v) {
    if (self != nullptr && self->lensFlare != nullptr) self->lensFlare->brightness = v;
  });
}
