#pragma once
// A plain music source that obeys the music setting and can fade its volume.
#include "engine/audio/audio_source.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class MusicSource : public engine::MonoBehaviour {
  ENGINE_OBJECT(MusicSource, engine::MonoBehaviour)

  engine::Ref<engine::AudioSource> source;
  int fadeTweenId = -1;

  static engine::Ref<MusicSource> Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void ApplySetting();
  void FadeIn(float duration);
  void Fade(float from, float to, float duration);

  static void Describe(engine::TypeBuilder<MusicSource>& t) { t.Method("ApplySetting", &MusicSource::ApplySetting); }

 private:
  inline static engine::Ref<MusicSource> instance_;
};

// Starts a volume fade on `source` owned by `owner`, replacing the fade whose id is stored in `fadeTweenId`.
void FadeSourceVolume(const engine::Ref<engine::GameObject>& owner, const engine::Ref<engine::AudioSource>& source,
                      int& fadeTweenId, float from, float to, float duration);
