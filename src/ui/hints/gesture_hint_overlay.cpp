/*
 * Demonstrates gestures with an animated hand and slides a message panel in and out. Show clears
 * the previous hint, switches on the objects of one kind and starts its Demo methods on repeating
 * timers; each of them goes through Demonstrate, which chains press, gesture and Release. Messages
 * have their own timer and tween id, so a new hint does not stop one, though both sides switch
 * hintC. Awake has to run before Show, as it sets ownObject and the hand's rest position.
 */
#include "ui/hints/gesture_hint_overlay.h"

#include <utility>

#include "core/audio/sound_manager.h"
#include "engine/math/random.h"
#include "engine/tween/ease.h"
#include "ui/hints/hint_trigger.h"
#include "ui/navigator/screen_navigator.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kPressScale = 0.75f;
constexpr float kPressTime = 0.2f;
constexpr float kTapTime = 0.1f;
constexpr float kHoldTime = 1.0f;
constexpr float kSwipeTime = 0.6f;
constexpr float kSwipeX = 100.0f;
constexpr float kTapRepeat = 0.5f;
constexpr float kHoldRepeat = 1.4f;
// Right and left swipes start 1.5 seconds apart and each takes 0.2 + 0.6 + 0.2 = 1.0, so one is
// over before the other begins.
constexpr float kSwipeRepeat = 3.0f;
const Vector3 kOutOfView(2000, 0, 0);

void SetActive(const Ref<engine::GameObject>& go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

// Silent when the navigator, the sound manager or the clips are missing.
void PlayFallbackClip() {
  Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  Ref<SoundManager> sound = SoundManager::Instance();
  if (navigator == nullptr || sound == nullptr || navigator->fallbackClips.Count() == 0) return;
  sound->PlaySound(navigator->fallbackClips[engine::Random::Range(0, navigator->fallbackClips.Count())]);
}

}  // namespace

void GestureHintOverlay::Awake() {
  instance_ = Ref<GestureHintOverlay>(this);
  // A replayed first run shows its first hint again.
  HintTrigger::lastKind = -1;
  ownObject = gameObject();
  // Read before any demonstration moves the hand, since each round starts from this position.
  if (hand != nullptr) handRest = hand->transform()->localPosition();
  ownObject->SetActive(false);
}

void GestureHintOverlay::Show(int kind) {
  isShown = true;
  ownObject->SetActive(true);
  // Without this the timers of the previous kind would go on moving the hand under the new hint.
  StopDemonstrations();
  for (const Ref<engine::GameObject>& hint : {hintA, hintB, hintC, tapMarker}) SetActive(hint, false);
  switch (kind) {
    case Tap:
      SetActive(hintC, true);
      InvokeRepeating(&GestureHintOverlay::DemoTap, 0.0f, kTapRepeat);
      break;
    case Hold:
      SetActive(hintC, true);
      InvokeRepeating(&GestureHintOverlay::DemoHold, 0.0f, kHoldRepeat);
      break;
    case SwipeSides:
      SetActive(hintB, true);
      SetActive(hintC, true);
      InvokeRepeating(&GestureHintOverlay::DemoSwipeRight, 0.0f, kSwipeRepeat);
      // Starts half a period late: right swipes run at 0, 3 and 6 seconds, left ones at 1.5, 4.5
      // and 7.5.
      InvokeRepeating(&GestureHintOverlay::DemoSwipeLeft, kSwipeRepeat / 2, kSwipeRepeat);
      break;
    case TapMarker:
      if (hand != nullptr) {
        tween::Scale(hand, Vector3::zero(), kTapTime);
        // The marker stands in for the hand here; the next demonstration brings the hand back to
        // handRest.
        hand->transform()->set_position(kOutOfView);
      }
      SetActive(tapMarker, true);
      break;
    default: break;
  }
}

void GestureHintOverlay::StopDemonstrations() {
  CancelInvoke(&GestureHintOverlay::DemoTap);
  CancelInvoke(&GestureHintOverlay::DemoHold);
  CancelInvoke(&GestureHintOverlay::DemoSwipeRight);
  CancelInvoke(&GestureHintOverlay::DemoSwipeLeft);
  if (hand != nullptr) tween::Cancel(hand);
}

void GestureHintOverlay::DemoTap() {
  // The press has already brought the hand to this scale, so the tween only keeps it down for its
  // duration; the same holds for DemoHold.
  Demonstrate(true, [this] { return tween::Scale(hand, Vector3::one() * kPressScale, kTapTime); });
}

void GestureHintOverlay::DemoHold() {
  Demonstrate(true, [this] { return tween::Scale(hand, Vector3::one() * kPressScale, kHoldTime); });
}

void GestureHintOverlay::DemoSwipeRight() {
  // The x is the local position to reach, not a distance from handRest.
  Demonstrate(false, [this] { return tween::MoveLocalX(hand, kSwipeX, kSwipeTime); });
}

void GestureHintOverlay::DemoSwipeLeft() {
  Demonstrate(false, [this] { return tween::MoveLocalX(hand, -kSwipeX, kSwipeTime); });
}

// Takes the gesture as a function because its tween may only be created once the press is over.
// Tap and hold cancel first, as their rounds touch and a release still running would pull against
// the new press.
void GestureHintOverlay::Demonstrate(bool cancelFirst, std::function<tween::Handle()> gesture) {
  if (hand == nullptr) return;
  if (cancelFirst) tween::Cancel(hand);
  hand->SetActive(true);
  hand->transform()->set_localPosition(handRest);
  Ref<GestureHintOverlay> self(this);
  tween::Scale(hand, Vector3::one() * kPressScale, kPressTime).SetOnComplete([self, gesture = std::move(gesture)] {
    // Has to come before gesture(), which uses the overlay and its hand without a check of its
    // own.
    if (self == nullptr || self->hand == nullptr) return;
    SetActive(self->trail, true);
    gesture().SetOnComplete([self] {
      if (self != nullptr) self->Release();
    });
  });
}

// Leaves the hand where the gesture ended; Demonstrate puts it back at the next round.
void GestureHintOverlay::Release() {
  SetActive(trail, false);
  if (hand != nullptr) tween::Scale(hand, Vector3::one(), kPressTime);
}

void GestureHintOverlay::ShowMessage(const std::string& text, Ref<engine::AudioClip> endClip, bool flagged, float hideAfter) {
  SetActive(flagIcon, flagged);
  SetActive(hintC, !flagged);
  if (messageText != nullptr) messageText->text = text;
  if (messagePanel != nullptr) {
    Vector3 at = messagePanel->transform()->localPosition();
    // Each message enters from the left, even when the previous one is still in place.
    at.x = -kMessageOffX;
    messagePanel->transform()->set_localPosition(at);
  }
  // A hide still pending from the previous message would take this one away too early.
  CancelInvoke(&GestureHintOverlay::HideMessage);
  tween::Cancel(messageTweenId);
  PlayFallbackClip();
  if (messagePanel != nullptr) {
    tween::Handle slide = tween::MoveLocalX(messagePanel, 0.0f, kMessageSlide).SetEase(tween::EaseType::easeInOutCirc);
    if (endClip != nullptr)
      slide.SetOnComplete([endClip] {
        if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(endClip);
      });
    messageTweenId = slide.Id();
  }
  // With zero or less the message stays until HideMessage is called.
  if (hideAfter > 0.0f) Invoke(&GestureHintOverlay::HideMessage, hideAfter);
}

void GestureHintOverlay::HideMessage() {
  CancelInvoke(&GestureHintOverlay::HideMessage);
  tween::Cancel(messageTweenId);
  PlayFallbackClip();
  // Leaves to the right, the side opposite to where it came in.
  if (messagePanel != nullptr) messageTweenId = tween::MoveLocalX(messagePanel, kMessageOffX, kMessageSlide).Id();
}

// Read from the running timers, not from a stored kind. The right swipe answers for both sides, as
// Show starts them together; the tap marker has no timer and gives an empty string.
std::string GestureHintOverlay::Gesture() const {
  if (IsInvoking(&GestureHintOverlay::DemoTap)) return "tap";
  if (IsInvoking(&GestureHintOverlay::DemoHold)) return "hold";
  if (IsInvoking(&GestureHintOverlay::DemoSwipeRight)) return "swipe right, then left";
  return "";
}

bool GestureHintOverlay::MessageShown() const {
  // Only the right side is limited: a panel still sliding in from the left counts as shown, and a
  // leaving one does until it is halfway out.
  return isShown && messagePanel != nullptr && messagePanel->activeInHierarchy() &&
         messagePanel->transform()->localPosition().x < kMessageOffX / 2;
}

void GestureHintOverlay::Describe(engine::TypeBuilder<GestureHintOverlay>& t) {
  t.Field("hand", &GestureHintOverlay::hand)
      .Field("handRest", &GestureHintOverlay::handRest)
      .Field("trail", &GestureHintOverlay::trail)
      .Field("tapMarker", &GestureHintOverlay::tapMarker)
      .Field("hintA", &GestureHintOverlay::hintA)
      .Field("hintB", &GestureHintOverlay::hintB)
      .Field("hintC", &GestureHintOverlay::hintC)
      .Field("flagIcon", &GestureHintOverlay::flagIcon)
      .Field("ownObject", &GestureHintOverlay::ownObject)
      .Field("isShown", &GestureHintOverlay::isShown)
      .Field("messageText", &GestureHintOverlay::messageText)
      .Field("messagePanel", &GestureHintOverlay::messagePanel)
      .Field("messageTweenId", &GestureHintOverlay::messageTweenId)
      .Method("DemoTap", &GestureHintOverlay::DemoTap)
      .Method("DemoHold", &GestureHintOverlay::DemoHold)
      .Method("DemoSwipeRight", &GestureHintOverlay::DemoSwipeRight)
      .Method("DemoSwipeLeft", &GestureHintOverlay::DemoSwipeLeft)
      .Method("HideMessage", &GestureHintOverlay::HideMessage);
}
