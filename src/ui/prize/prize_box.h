#pragma once
// The boxed prize of a paid draw: it pops in and breathes, every tap but the last shakes it harder, and
// the last one flies its lid off and tells the draw panel when the opening has finished.
#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"

class PrizeBox : public engine::MonoBehaviour {
  ENGINE_OBJECT(PrizeBox, engine::MonoBehaviour)

 public:
  static constexpr float kTopRestY = 204.0f;
  static constexpr float kTopOpenY = 400.0f;
  static constexpr float kBeamRestY = 202.0f;
  static constexpr float kBeamOpenScaleY = 145.0f;
  static constexpr float kBottomRestY = 170.0f;
  static constexpr float kBottomOpenY = -50.0f;
  static constexpr float kCoverRestScale = 15.0f;
  static constexpr float kAmplitudeStep = 0.5f;

  engine::Ref<engine::GameObject> topPart;
  engine::Ref<engine::GameObject> beamPart;
  engine::Ref<engine::GameObject> bottomPart;
  engine::List<engine::Ref<engine::AudioClip>> tapClips;
  engine::Ref<engine::AudioClip> openClip;
  engine::Ref<engine::AudioClip> prizeClip;
  engine::Ref<engine::AudioClip> startClip;
  engine::Ref<engine::ParticleSystem> openBurst;
  engine::Ref<engine::GameObject> coverPart;
  engine::Ref<engine::ParticleSystem> idleEffect;
  engine::Ref<engine::GameObject> idleObject;
  engine::Ref<engine::GameObject> glowPart;
  float openTime = 1.0f;
  engine::Vector3 restPosition;
  engine::Ref<engine::GameObject> boxObject;
  int tapsLeft = 10;
  float shakeTime = 0.05f;
  int shakeTween = 0;
  float shakeAmplitude = 10.0f;

  static engine::Ref<PrizeBox> Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void Hide();
  void Begin(int taps);
  void Tap();
  void Reset();
  void Breathe();
  void Shake();
  void ReturnToRest();
  void Open();
  void OnOpened();

  static void Describe(engine::TypeBuilder<PrizeBox>& t);

 private:
  inline static engine::Ref<PrizeBox> instance_;
};
