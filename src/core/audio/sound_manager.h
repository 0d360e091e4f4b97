#pragma once
// The scene's one sound-effect player: the game's effect clips in named fields, one-shots only while sound
// effects are on, looped play, a temporary volume and a random pick from a list.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class SoundManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(SoundManager, engine::MonoBehaviour)

  engine::Ref<engine::AudioSource> source;
  // Misc sounds
  engine::Ref<engine::AudioClip> scatterClip;
  engine::Ref<engine::AudioClip> carouselTickClip;
  engine::Ref<engine::AudioClip> interfaceClip;
  engine::Ref<engine::AudioClip> coinClip;
  engine::Ref<engine::AudioClip> missionCompleteClip;
  engine::Ref<engine::AudioClip> rewardClip;
  engine::Ref<engine::AudioClip> powerUpClip;
  engine::Ref<engine::AudioClip> reviveClip;
  engine::Ref<engine::AudioClip> summaryClip;
  std::vector<engine::Ref<engine::AudioClip>> randomClips;
  engine::Ref<engine::AudioClip> lessonClip;
  // Enemy sounds
  engine::Ref<engine::AudioClip> guardClip;
  // Power-up sounds
  engine::Ref<engine::AudioClip> powerUpPopupClip;
  engine::Ref<engine::AudioClip> powerUpEndClip;
  engine::Ref<engine::AudioClip> cloneClip;

  // Each wake-up takes over; none outside a scene that has one.
  static engine::Ref<SoundManager> Instance() { return instance_; }

  void Awake() override;
  // The gate for every sound effect of the game: silent while sound is off or without a source or clip.
  void PlaySound(engine::Ref<engine::AudioClip> clip);
  void PlayAtVolume(engine::Ref<engine::AudioClip> clip, float volume);
  void PlayLooped(engine::Ref<engine::AudioClip> clip);
  void StopLooped();
  // None when the list is empty (the run start already handles "no clip drawn").
  engine::Ref<engine::AudioClip> RandomClip();
  void SetPitch(float pitch);
  // Effects slow down with slow motion.
  void MatchTimeScale();

  static void Describe(engine::TypeBuilder<SoundManager>& t) {
    t.Field("scatterClip", &SoundManager::scatterClip)
        .Field("carouselTickClip", &SoundManager::carouselTickClip)
        .Field("interfaceClip", &SoundManager::interfaceClip)
        .Field("coinClip", &SoundManager::coinClip)
        .Field("missionCompleteClip", &SoundManager::missionCompleteClip)
        .Field("rewardClip", &SoundManager::rewardClip)
        .Field("powerUpClip", &SoundManager::powerUpClip)
        .Field("reviveClip", &SoundManager::reviveClip)
        .Field("summaryClip", &SoundManager::summaryClip)
        .Field("randomClips", &SoundManager::randomClips)
        .Field("lessonClip", &SoundManager::lessonClip)
        .Field("guardClip", &SoundManager::guardClip)
        .Field("powerUpPopupClip", &SoundManager::powerUpPopupClip)
        .Field("powerUpEndClip", &SoundManager::powerUpEndClip)
        .Field("cloneClip", &SoundManager::cloneClip)
        .Method("StopLooped", &SoundManager::StopLooped)
        .Method("MatchTimeScale", &SoundManager::MatchTimeScale);
  }

 private:
  inline static engine::Ref<SoundManager> instance_;
};
