#pragma once
// The scene's one sound-effect player, as far as the goal reaches it: one-shots through its audio source.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/mono_behaviour.h"

class SoundManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(SoundManager, engine::MonoBehaviour)

 public:
  engine::Ref<engine::AudioSource> source;

  // Each wake-up takes over; none outside a scene that has one.
  static engine::Ref<SoundManager> Instance() { return instance_; }

  void Awake() override;
  // A one-shot of the clip while sound effects are on; silent without a source or a clip.
  void PlaySound(engine::Ref<engine::AudioClip> clip);

 private:
  inline static engine::Ref<SoundManager> instance_;
};
