#pragma once
// The first-run level's gesture hints: an animated hand that demonstrates a tap, a hold or a swipe on a
// repeat, and a message panel that slides in and out. Hint triggers along the level switch them.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

class GestureHintOverlay : public engine::MonoBehaviour {
  ENGINE_OBJECT(GestureHintOverlay, engine::MonoBehaviour)

 public:
  // The hint kinds: tap, hold, swipe left and right repeat their demonstrations; the tap marker instead
  // points at the spot to tap; the plain kind shows no hand.
  enum Kind : int { None = -1, Tap = 1, Hold = 2, TapMarker = 3, Plain = 4, SwipeSides = 5 };
  static constexpr float kMessageOffX = 605.0f;
  static constexpr float kMessageSlide = 0.2f;

  engine::Ref<engine::GameObject> hand;
  engine::Vector3 handRest;
  engine::Ref<engine::GameObject> trail;
  engine::Ref<engine::GameObject> tapMarker;
  engine::Ref<engine::GameObject> hintA;
  engine::Ref<engine::GameObject> hintB;
  engine::Ref<engine::GameObject> hintC;
  engine::Ref<engine::GameObject> flagIcon;
  engine::Ref<engine::GameObject> ownObject;
  bool isShown = false;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::GameObject> messagePanel;
  int messageTweenId = -1;

  static engine::Ref<GestureHintOverlay> Instance() { return instance_; }

  void Awake() override;
  void Show(int kind);
  void ShowMessage(const std::string& text, engine::Ref<engine::AudioClip> endClip, bool flagged, float hideAfter);
  void HideMessage();

  // What the hand demonstrates now, for a front end that cannot draw it: empty when nothing repeats.
  std::string Gesture() const;
  // The message panel has slid in, or is on its way in.
  bool MessageShown() const;

  static void Describe(engine::TypeBuilder<GestureHintOverlay>& t);

 private:
  // The four repeating demonstrations.
  void DemoTap();
  void DemoHold();
  void DemoSwipeRight();
  void DemoSwipeLeft();
  // Press, the gesture with the trail shown, release: each step starts when the one before ends.
  void Demonstrate(bool cancelFirst, std::function<engine::tween::Handle()> gesture);
  void Release();
  void StopDemonstrations();
  void SlideMessage(float toX);

  inline static engine::Ref<GestureHintOverlay> instance_;
};
