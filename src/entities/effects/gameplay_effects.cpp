/*
 * Plays the scene's shared feedback by moving scene objects and running tweens on them. A catch is
 * a chain in which each tween's completion starts the next step: fall, then squash with bursts; a
 * continue runs squash, lift, then hide. Those callbacks hold a Ref to this object and test it
 * first, since a tween can finish after the object is gone. The tints, popup and counter remember
 * their tween ids, so a later call can cancel or notice the one still running.
 */
#include "entities/effects/gameplay_effects.h"

#include "core/audio/music_playlist_player.h"
#include "core/audio/sound_manager.h"
#include "core/session/run_session.h"
#include "core/settings/game_settings.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "entities/effects/screen_hooks.h"
#include "entities/player/player_character.h"

namespace tween = engine::tween;
using engine::Color;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr int kEaseInOutCircular = 22;

// A null clip or a missing sound manager means silence, so callers pass optional clips untested;
// ShowPopup relies on this when it passes nullptr.
void PlaySound(const Ref<engine::AudioClip>& clip) {
  if (clip == nullptr) return;
  if (auto sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}

// Without a playlist player the fade is skipped and the rest of the alarm effect still runs.
void FadeMusic(bool in, float duration) {
  Ref<MusicPlaylistPlayer> music = MusicPlaylistPlayer::Instance();
  if (music == nullptr) return;
  if (in) music->FadeIn(duration);
  else music->FadeOut(duration);
}

// Needs a current player, as no null test is made here.
Vector3 PlayerPosition() { return PlayerCharacter::Current()->transform()->position(); }

}  // namespace

// Each effect has a single system that is moved from call to call, so it is placed before Play for
// the new particles to start at the new point.
void GameplayEffects::PlayAt(const Ref<engine::ParticleSystem>& system, float x, float y, float z) {
  system->transform()->set_position(Vector3(x, y, z));
  system->Play();
}

void GameplayEffects::PlayBurstAt(float x, float y, float z) { PlayAt(burstEffect, x, y, z); }

void GameplayEffects::PlayRevealEffectAt(float x, float y, float z) {
  PlayAt(burstEffect, x, y, z);
  PlaySound(revealClip);
}

void GameplayEffects::PlayCloakEffectAt(float x, float y, float z) { PlayAt(cloakEffect, x, y, z); }
void GameplayEffects::PlayWarpEffectAt(float x, float y, float z) { PlayAt(warpEffect, x, y, z); }
void GameplayEffects::PlayReturnEffectAt(float x, float y, float z) { PlayAt(returnEffect, x, y, z); }

void GameplayEffects::PlayActionEffectAt(float x, float y, float z) {
  if (actionEffect == nullptr) return;
  PlayAt(actionEffect, x, y, z);
  PlaySound(actionClip);
}

void GameplayEffects::PlayHitEffectAt(float x, float y, float z) {
  // The three objects are tested one by one, so a scene can switch off one of them and keep the
  // others.
  if (hitMarker->activeInHierarchy()) hitMarker->transform()->set_position(Vector3(x, y, z));
  if (hitEffectA->gameObject()->activeInHierarchy()) hitEffectA->Play();
  if (hitEffectB->gameObject()->activeInHierarchy()) hitEffectB->Play();
}

void GameplayEffects::PlayCaughtEffect() {
  if (RunSession::Instance()->IsOver()) return;
  const Vector3 player = PlayerPosition();
  catchObject->SetActive(true);
  // The start is a world position but the fall below ends at local y 0, which is the parent's
  // level and not the player's. A player at (3, 0, 7) puts the catch object at (3, 150, 7) and the
  // marker at (3, 0, 7).
  catchObject->transform()->set_position(Vector3(player.x, kCatchHeight, player.z));
  playerMarker->transform()->set_position(player);
  Ref<GameplayEffects> self(this);
  tween::MoveLocalY(catchObject, 0.0f, 0.5f).SetOnComplete([self] {
    if (self != nullptr) self->LandCatch();
  });
}

void GameplayEffects::LandCatch() {
  Squash(nullptr);
  for (int i = 0; i < 4; ++i) landingBursts[i]->Play();
  BumpCounter();
}

void GameplayEffects::PlayContinueEffect() {
  if (RunSession::Instance()->IsOver()) return;
  // Only the marker is placed again. The catch object stays where it landed and is not activated
  // here, so this effect counts on PlayCaughtEffect having run before it.
  playerMarker->transform()->set_position(PlayerPosition());
  Ref<GameplayEffects> self(this);
  Squash([self] {
    if (self != nullptr) self->LiftCatch();
  });
}

void GameplayEffects::LiftCatch() {
  Ref<GameplayEffects> self(this);
  tween::MoveLocalY(catchObject, kCatchHeight, 0.5f).SetOnComplete([self] {
    if (self != nullptr) self->EndCatch();
  });
}

void GameplayEffects::EndCatch() {
  // Hidden only after the lift has ended, or the lift would not be seen; the next PlayCaughtEffect
  // activates the object again.
  catchObject->SetActive(false);
  BumpCounter();
}

// The catch object's squash; onSquashed follows the x scale's return.
void GameplayEffects::Squash(std::function<void()> onSquashed) {
  // One ping-pong is a trip there and back, 0.4 s in all. From a scale of 1, y goes to 0.9 and
  // back while x goes to 1.1 and back, so the object widens as it flattens.
  tween::ScaleY(catchObject, 0.9f, 0.2f).SetLoopPingPong(1);
  auto x = tween::ScaleX(catchObject, 1.1f, 0.2f).SetLoopPingPong(1);
  // LandCatch passes nullptr, which makes an empty std::function; calling one throws, so none is
  // attached.
  if (onSquashed) x.SetOnComplete(std::move(onSquashed));
}

// The counter's present x is taken as its resting place, which holds only while no nudge is
// running. With a rest of 100, a second nudge begun at 103 would swing to 108 and settle at 103,
// leaving the counter shifted. Two round trips of 0.05 s each way take 0.2 s.
void GameplayEffects::BumpCounter() {
  if (tween::IsTweening(counterTweenId)) return;
  Ref<engine::GameObject> counter = counterObject->gameObject();
  const float x = counter->transform()->localPosition().x;
  counterTweenId = tween::MoveLocalX(counter, x + 5.0f, 0.05f).SetLoopPingPong(2).Id();
}

void GameplayEffects::ShowAlarmOverlay() {
  // A ping-pong count of 0 runs without end: the overlay pulses until hidden.
  tween::Alpha(alarmOverlay, 0.45f, 0.5f).SetLoopPingPong(0);
  if (GameSettings::SoundEnabled()) alarmAudio->Play();
  FadeMusic(false, 0.5f);
}

void GameplayEffects::HideAlarmOverlay() {
  // The pulse has no end of its own and would go on driving the alpha against the fade, so it is
  // cancelled first.
  tween::Cancel(alarmOverlay);
  tween::Alpha(alarmOverlay, 0.0f, 0.5f);
  if (GameSettings::SoundEnabled()) alarmAudio->Stop();
  FadeMusic(true, 0.5f);
}

// Both tints run their tweens on this one game object, so the old fade is cancelled by id;
// cancelling by object would stop the other tint too. The caller must store the returned id for
// its next call. The full time is used even when the colour is already partly there.
int GameplayEffects::TintTo(const Ref<engine::Graphic>& graphic, int runningId, Color target, float time,
                            void (GameplayEffects::*setter)(Color)) {
  tween::Cancel(runningId);
  Ref<GameplayEffects> self(this);
  // From the colour reached, so a show that interrupts a hide (or the reverse) carries on smoothly.
  return tween::Value(gameObject(), graphic->color, target, time,
                      [self, setter](Color c) {
                        // Runs at each tween step. The setter must write the same graphic the
                        // start colour was read from, or the fade would start from the wrong
                        // colour.
                        if (self != nullptr) ((*self).*setter)(c);
                      })
      .Id();
}

// Show and hide aim at the same white and differ only in alpha, 0.75 against 0. They share one id,
// so whichever comes later replaces the other.
void GameplayEffects::ShowPowerUpTint() {
  powerUpTintTweenId = TintTo(powerUpTint, powerUpTintTweenId, Color(1, 1, 1, 0.75f), 0.5f,
                              &GameplayEffects::SetPowerUpTintColor);
}
void GameplayEffects::HidePowerUpTint() {
  powerUpTintTweenId = TintTo(powerUpTint, powerUpTintTweenId, Color(1, 1, 1, 0), 0.5f,
                              &GameplayEffects::SetPowerUpTintColor);
}
// Keeps an id of its own, so this tint can fade while the power-up tint does; it takes half the
// time.
void GameplayEffects::ShowOverlayTint() {
  overlayTintTweenId = TintTo(overlayTint, overlayTintTweenId, Color(1, 1, 1, 0.75f), 0.25f,
                              &GameplayEffects::SetOverlayTintColor);
}
void GameplayEffects::HideOverlayTint() {
  overlayTintTweenId = TintTo(overlayTint, overlayTintTweenId, Color(1, 1, 1, 0), 0.25f,
                              &GameplayEffects::SetOverlayTintColor);
}
void GameplayEffects::SetPowerUpTintColor(Color color) { powerUpTint->color = color; }
void GameplayEffects::SetOverlayTintColor(Color color) { overlayTint->color = color; }

// Needs the fallback clip hook to be set, since FallbackClips throws without it, and at least one
// clip in the list to index.
void GameplayEffects::PlayFallbackClip() {
  const auto& clips = ScreenHooks::FallbackClips();
  PlaySound(clips[engine::Random::Range(0, clips.Count())]);
}

// The clip is captured by value, because the closure runs after the call that made it has
// returned.
std::function<void()> GameplayEffects::SoundClosure(Ref<engine::AudioClip> clip) {
  return [clip] { PlaySound(clip); };
}

// A popup already on screen jumps back to the left edge with the new text. A fallback clip sounds
// at the start of the slide and the given clip 0.2 s later, on arrival. The delay counts from this
// call, so with 2 s the popup rests in the middle for about 1.8 s.
void GameplayEffects::ShowNamedPopup(const std::string& text, Ref<engine::AudioClip> clip, float delay) {
  popupText->text = text;
  popupObject->transform()->set_localPosition(Vector3(-kPopupOffscreenX, 0, 0));
  if (popupTweenId != -1) tween::Cancel(popupTweenId);
  PlayFallbackClip();
  popupTweenId = tween::MoveLocalX(popupObject, 0.0f, 0.2f)
                     .SetEase(kEaseInOutCircular)
                     .SetOnComplete(SoundClosure(std::move(clip)))
                     .Id();
  // Drops the slide-out still pending from an earlier popup. With popups at 0 s and 1.5 s, both
  // with a delay of 2, the second would otherwise leave at 2 s; now it leaves at 3.5 s.
  CancelInvoke("PlayResultsFlourish");
  if (delay > 0) Invoke("PlayResultsFlourish", delay);
}

void GameplayEffects::PlayResultsFlourish() {
  // A slide-in still running would pull the same x towards 0, so it is stopped; the popup then
  // leaves from wherever it has got to.
  if (popupTweenId != -1) tween::Cancel(popupTweenId);
  PlayFallbackClip();
  popupTweenId = tween::MoveLocalX(popupObject, kPopupOffscreenX, 0.2f).Id();
}

void GameplayEffects::FlashObject() {
  flashObject->SetActive(true);
  Invoke("EndFlash", 0.05f);
}

void GameplayEffects::EndFlash() { flashObject->SetActive(false); }

// Invoke and CancelInvoke name PlayResultsFlourish and EndFlash by string, so a rename has to
// reach those calls and this list together; the compiler checks neither. The tween ids are not
// listed, being run-time state that starts at -1.
void GameplayEffects::Describe(engine::TypeBuilder<GameplayEffects>& t) {
  t.Field("catchObject", &GameplayEffects::catchObject)
      .Field("playerMarker", &GameplayEffects::playerMarker)
      .Field("landingBursts", &GameplayEffects::landingBursts)
      .Field("burstEffect", &GameplayEffects::burstEffect)
      .Field("cloakEffect", &GameplayEffects::cloakEffect)
      .Field("alarmOverlay", &GameplayEffects::alarmOverlay)
      .Field("hitEffectA", &GameplayEffects::hitEffectA)
      .Field("hitEffectB", &GameplayEffects::hitEffectB)
      .Field("warpEffect", &GameplayEffects::warpEffect)
      .Field("returnEffect", &GameplayEffects::returnEffect)
      .Field("buffEffect", &GameplayEffects::buffEffect)
      .Field("hitMarker", &GameplayEffects::hitMarker)
      .Field("flashObject", &GameplayEffects::flashObject)
      .Field("actionEffect", &GameplayEffects::actionEffect)
      .Field("actionClip", &GameplayEffects::actionClip)
      .Field("popupText", &GameplayEffects::popupText)
      .Field("popupObject", &GameplayEffects::popupObject)
      .Field("revealClip", &GameplayEffects::revealClip)
      .Field("alarmAudio", &GameplayEffects::alarmAudio)
      .Field("counterObject", &GameplayEffects::counterObject)
      .Field("powerUpTint", &GameplayEffects::powerUpTint)
      .Field("overlayTint", &GameplayEffects::overlayTint)
      .Method("PlayCaughtEffect", &GameplayEffects::PlayCaughtEffect)
      .Method("PlayContinueEffect", &GameplayEffects::PlayContinueEffect)
      .Method("BumpCounter", &GameplayEffects::BumpCounter)
      .Method("ShowAlarmOverlay", &GameplayEffects::ShowAlarmOverlay)
      .Method("HideAlarmOverlay", &GameplayEffects::HideAlarmOverlay)
      .Method("ShowPowerUpTint", &GameplayEffects::ShowPowerUpTint)
      .Method("HidePowerUpTint", &GameplayEffects::HidePowerUpTint)
      .Method("ShowOverlayTint", &GameplayEffects::ShowOverlayTint)
      .Method("HideOverlayTint", &GameplayEffects::HideOverlayTint)
      .Method("ShowPopup", &GameplayEffects::ShowPopup)
      .Method("PlayResultsFlourish", &GameplayEffects::PlayResultsFlourish)
      .Method("FlashObject", &GameplayEffects::FlashObject)
      .Method("EndFlash", &GameplayEffects::EndFlash);
}
