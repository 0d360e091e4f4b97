#pragma once
// The game scene's one host of shared feedback: particle systems moved to a point and played, the catch
// animation that drops onto a caught player and lifts off at a continue, the pulsing alarm overlay, the
// slow-motion and time-slow tints, the sliding message popup and the nudge of the HUD counter. Gameplay
// code never owns these objects; it asks the class-wide instance.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/clr/collections.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

class GameplayEffects : public engine::MonoBehaviour {
  ENGINE_OBJECT(GameplayEffects, engine::MonoBehaviour)

 public:
  // World height the catch object falls from and lifts back to.
  static constexpr float kCatchHeight = 150.0f;
  // The popup waits off screen at -605 and leaves to +605.
  static constexpr float kPopupOffscreenX = 605.0f;

  engine::Ref<engine::GameObject> catchObject;
  engine::Ref<engine::GameObject> playerMarker;
  // At least four; entries 0 to 3 play when the catch object lands.
  engine::List<engine::Ref<engine::ParticleSystem>> landingBursts;
  engine::Ref<engine::ParticleSystem> burstEffect;
  engine::Ref<engine::ParticleSystem> cloakEffect;
  engine::Ref<engine::GameObject> alarmOverlay;
  engine::Ref<engine::ParticleSystem> hitEffectA;
  engine::Ref<engine::ParticleSystem> hitEffectB;
  engine::Ref<engine::ParticleSystem> warpEffect;
  engine::Ref<engine::ParticleSystem> returnEffect;
  // Placed and played by the controls-invert floor trigger itself.
  engine::Ref<engine::ParticleSystem> buffEffect;
  engine::Ref<engine::GameObject> hitMarker;
  engine::Ref<engine::GameObject> flashObject;
  // Optional.
  engine::Ref<engine::ParticleSystem> actionEffect;
  engine::Ref<engine::AudioClip> actionClip;
  engine::Ref<engine::Text> popupText;
  engine::Ref<engine::GameObject> popupObject;
  engine::Ref<engine::AudioClip> revealClip;
  engine::Ref<engine::AudioSource> alarmAudio;
  engine::Ref<engine::Component> counterObject;
  int counterTweenId = -1;
  engine::Ref<engine::Graphic> powerUpTint;
  int powerUpTintTweenId = -1;
  engine::Ref<engine::Graphic> overlayTint;
  int overlayTintTweenId = -1;
  int popupTweenId = -1;

  // The last one to wake; nothing clears it.
  static engine::Ref<GameplayEffects> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<GameplayEffects>(this); }

  // Point effects: each moves its particle system to the world point and plays it.
  void PlayBurstAt(float x, float y, float z);
  // The burst, with revealClip.
  void PlayRevealEffectAt(float x, float y, float z);
  void PlayCloakEffectAt(float x, float y, float z);
  void PlayWarpEffectAt(float x, float y, float z);
  void PlayReturnEffectAt(float x, float y, float z);
  // Nothing at all without an actionEffect; with one, actionClip too.
  void PlayActionEffectAt(float x, float y, float z);
  // Moves the hit marker when it is active; plays each hit effect whose object is active, in place.
  void PlayHitEffectAt(float x, float y, float z);

  // The catch object falls onto the current player; nothing once the run is over.
  void PlayCaughtEffect();
  void LandCatch();
  // The catch object squashes and lifts off again; nothing once the run is over.
  void PlayContinueEffect();
  void LiftCatch();
  void EndCatch();

  // Nudges the HUD counter; a nudge still running swallows the next.
  void BumpCounter();

  void ShowAlarmOverlay();
  void HideAlarmOverlay();
  void ShowPowerUpTint();
  void HidePowerUpTint();
  void ShowOverlayTint();
  void HideOverlayTint();
  void SetPowerUpTintColor(engine::Color color);
  void SetOverlayTintColor(engine::Color color);

  // Slides the popup in from the left with `text`; clip plays when it arrives. It slides out after
  // `delay` seconds, or stays until something slides it out when delay is 0 or less.
  void ShowNamedPopup(const std::string& text, engine::Ref<engine::AudioClip> clip, float delay);
  void ShowPopup(const std::string& text) { ShowNamedPopup(text, nullptr, 2.0f); }
  void ShowPopupWithSound(const std::string& text, engine::Ref<engine::AudioClip> clip) {
    ShowNamedPopup(text, std::move(clip), 2.0f);
  }
  // Slides the popup out to the right.
  void PlayResultsFlourish();

  // Shows flashObject for 0.05 s; for scene bindings.
  void FlashObject();
  void EndFlash();

  // The completion of the popup's slide-in: plays the clip it holds, when there is one.
  static std::function<void()> SoundClosure(engine::Ref<engine::AudioClip> clip);

  static void Describe(engine::TypeBuilder<GameplayEffects>& t);

 private:
  void PlayAt(const engine::Ref<engine::ParticleSystem>& system, float x, float y, float z);
  void Squash(std::function<void()> onSquashed);
  int TintTo(const engine::Ref<engine::Graphic>& graphic, int runningId, engine::Color target, float time,
             void (GameplayEffects::*setter)(engine::Color));
  void PlayFallbackClip();

  inline static engine::Ref<GameplayEffects> instance_;
};
