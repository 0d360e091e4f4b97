#pragma once
// A drop-in: plays a sound and bounces a target down to its parent's height while it turns into place.
#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class SoundTweenEffect : public engine::MonoBehaviour {
  ENGINE_OBJECT(SoundTweenEffect, engine::MonoBehaviour)

  engine::Ref<engine::AudioClip> effectClip;
  engine::Ref<engine::GameObject> effectTarget;
  engine::Vector3 targetRotation;
  float effectTime = 0.0f;

  void Start() override;

  static void Describe(engine::TypeBuilder<SoundTweenEffect>& t) {
    t.Field("effectClip", &SoundTweenEffect::effectClip)
        .Field("effectTarget", &SoundTweenEffect::effectTarget)
        .Field("targetRotation", &SoundTweenEffect::targetRotation)
        .Field("effectTime", &SoundTweenEffect::effectTime);
  }
};
