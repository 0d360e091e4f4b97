#pragma once
// The continue screen of a lost endless run: a visible five-second count and a button that plays a
// rewarded video whose end continues the run; when the count runs out the game over becomes final. A
// video that is skipped, fails or cannot start lets the count go on from where it stopped, so the screen
// always ends; a press on the screen's decline button ends it at once.
#include "engine/audio/audio_clip.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class ContinueCountdown : public engine::MonoBehaviour {
  ENGINE_OBJECT(ContinueCountdown, engine::MonoBehaviour)

 public:
  static constexpr int kSeconds = 5;

  engine::Ref<engine::Text> label;
  // The label's object, taken when the component wakes.
  engine::Ref<engine::GameObject> labelObject;
  int count = -1;
  engine::Ref<engine::AudioClip> tickClip;
  engine::Ref<engine::AudioClip> lastTicksClip;
  bool running = false;
  int tweenId = -1;

  static engine::Ref<ContinueCountdown> Instance() { return instance_; }

  void Awake() override;
  // Called by the game over right after it shows the continue screen.
  void Begin();
  void Tick();
  // The video button.
  void WatchAd();
  // The decline button: the final game over now, unless a video is showing.
  void Decline();
  void TimeOut();
  // A video is showing for this screen.
  bool waitingForVideo() const { return waitingForVideo_; }

  static void Describe(engine::TypeBuilder<ContinueCountdown>& t);

 private:
  void OnVideoWatched();
  void OnVideoMissed();

  bool waitingForVideo_ = false;
  inline static engine::Ref<ContinueCountdown> instance_;
};
