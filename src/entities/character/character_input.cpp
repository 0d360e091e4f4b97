// The per-frame input readers of CharacterBase: the touch reader (tap, swipe, repeated swipe, press
// effect, charge and its release) and the keyboard reader.
#include "core/events/event_bus.h"
#include "core/settings/game_settings.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "entities/character/character_base.h"
#include "entities/character/swipe_direction.h"
#include "entities/effects/screen_hooks.h"

namespace tween = engine::tween;
using engine::Input;
using engine::Ref;
using engine::KeyCode;
using engine::Vector2;

namespace {

// Seconds a press is held before the press effect starts.
constexpr float kPressEffectDelay = 0.1f;

// While this holds, the reader returns before touching its fields, so a press or charge in
// progress keeps its state until input counts again.
bool InputIgnored() {
  if (auto events = engine::EventSystem::current(); events != nullptr && events->currentSelectedGameObject() != nullptr)
    return true;
  // Without a navigator no screen is current, and swipes count only on a current start or run screen.
  return ScreenHooks::InputBlocked();
}

Vector2 Pointer() {
  const engine::Vector3 p = Input::mousePosition();
  return Vector2(p.x, p.y);
}

}  // namespace

// Each frame the button state first sets swipeDirection, which is then turned into a step, a
// charge turn or a dash. A recognised direction stands while the button is held, so the step is
// asked for again every frame; StepToward ignores requests made while body is tweening, unless
// swipeArmed marks a fresh press.
void CharacterBase::ReadSwipeInput() {
  if (InputIgnored()) return;
  const float now = engine::Time::realtimeSinceStartup();
  const bool held = Input::GetMouseButton(0);
  auto classify = [this](Vector2 v) {
    const SwipeClassification c = ClassifySwipe(v, sideAxis, forwardAxis);
    swipeVector = c.normalized;
    sideProjection = c.sideProjection;
    forwardProjection = c.forwardProjection;
    sideMagnitude = c.sideMagnitude;
    forwardMagnitude = c.forwardMagnitude;
    return c.direction;
  };

  if (held && Input::GetMouseButtonDown(0)) {
    pressPosition = Pointer();
    swipeDirection = SwipeDirection::None;
    pressTime = now;
    if (model != nullptr) pressSquashTweenId = tween::ScaleY(model, 0.8f, 0.1f).Id();
    swipeArmed = true;
    pressEffectStarted = false;
    charging = false;
  } else if (held) {
    pointerPosition = Pointer();
    swipeVector = pointerPosition - pressPosition;
    anchorDelta = pointerPosition - anchorPosition;
    // The thresholds are compared with squared lengths, so 50 is about 7 units of pointer travel
    // and the 100 used below is 10: a drag of (5, 5) gives 50 and is no swipe yet, (6, 4) gives 52
    // and is one.
    if (swipeArmed && swipeVector.sqrMagnitude() > swipeThreshold) {
      anchorPosition = pointerPosition;
      swipeDirection = classify(swipeVector);
    } else if (swipeArmed) {
      if (chargePermission && !charging && CanCharge(currentAction) && !controlsInverted && !heavySteps) {
        // With the default chargeTime, a press held for 0.05 s does nothing yet, past 0.1 s it
        // starts the effect and turns forward, and past 1 s it becomes a charge. The longer limit
        // is tested first, so a press already beyond it charges without the effect.
        const float heldFor = now - pressTime;
        if (heldFor > chargeTime) {
          charging = true;
          if (chargeEffect != nullptr) chargeEffect->Play();
          if (chargeObject != nullptr) chargeObject->SetActive(true);
        } else if (heldFor > kPressEffectDelay && !pressEffectStarted) {
          if (pressEffect != nullptr) pressEffect->Play();
          if (chargeAudio != nullptr && GameSettings::SoundEnabled()) chargeAudio->Play();
          turnTweenId = TurnTo(0, 0, 1);
          pressEffectStarted = true;
        }
      }
    } else if (anchorDelta.sqrMagnitude() > reswipeThreshold) {
      // Steers the repeated steps: the anchor stays where the first swipe was recognised.
      swipeDirection = classify(anchorDelta);
    }
  } else {
    if (pressEffect != nullptr) pressEffect->Stop();
    // Only a playing sound is stopped: with no key held this runs every frame.
    if (chargeAudio != nullptr && chargeAudio->isPlaying()) chargeAudio->Stop();
    if (!charging) {
      // None at release means the press gave no swipe direction. The next frame without the button
      // resets Forward to None, so a tap asks for one step.
      if (Input::GetMouseButtonUp(0) && swipeDirection == SwipeDirection::None) {
        swipeDirection = SwipeDirection::Forward;  // a tap steps forward on release
        // The press effect's turn tweens body, the object StepToward tests before it steps; left
        // running, it could get the tap queued instead of started.
        tween::Cancel(turnTweenId);
      } else {
        swipeDirection = SwipeDirection::None;
      }
    }
  }

  if (controlsInverted) {
    if (swipeDirection == SwipeDirection::Left) swipeDirection = SwipeDirection::Right;
    else if (swipeDirection == SwipeDirection::Right) swipeDirection = SwipeDirection::Left;
  }

  if (charging && held) {
    // Acts only when the aim changes, so a steady aim does not restart the turn tween every frame.
    if (swipeDirection != chargeDirection) {
      chargeDirection = swipeDirection;
      if (swipeDirection >= SwipeDirection::Left && swipeDirection <= SwipeDirection::Back) {
        tween::Cancel(turnTweenId);
        switch (swipeDirection) {
          case SwipeDirection::Left: turnTweenId = TurnTo(-1, 0, 0); break;
          case SwipeDirection::Right: turnTweenId = TurnTo(1, 0, 0); break;
          case SwipeDirection::Forward: turnTweenId = TurnTo(0, 0, 1); break;
          default: turnTweenId = TurnTo(0, 0, -1); break;
        }
      }
    }
  } else if (charging) {
    if (chargeEffect != nullptr) chargeEffect->Stop();
    if (pressEffect != nullptr) pressEffect->Stop();
    charging = false;
    tween::Cancel(turnTweenId);
    EventBus::Instance()->Raise(GameEventId::TouchReleased);
    // The release branch above leaves swipeDirection alone while charging is set, so the last aim
    // survives to this point. A charge released without a swipe dashes forward.
    switch (swipeDirection) {
      case SwipeDirection::None:
      case SwipeDirection::Forward: TryMoveForward(); break;
      case SwipeDirection::Left: TryMoveLeft(); break;
      case SwipeDirection::Right: TryMoveRight(); break;
      case SwipeDirection::Back: TryMoveBack(); break;
      default: break;
    }
  } else {
    switch (swipeDirection) {
      case SwipeDirection::Left: MoveLeft(); break;
      case SwipeDirection::Right: MoveRight(); break;
      case SwipeDirection::Forward: MoveForward(); break;
      case SwipeDirection::Back: MoveBack(); break;
      default: break;
    }
  }
}

void CharacterBase::ReadKeyboardInput() {
  // Turns react to the key going down, once per press, while steps react to a held key. When
  // several arrows are held, the order up, left, right, down decides: up with left steps forward.
  if (Input::GetKey(KeyCode::LeftShift)) {
    if (Input::GetKeyDown(KeyCode::UpArrow)) TurnTo(0, 0, 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) TurnTo(-1, 0, 0);
    if (Input::GetKeyDown(KeyCode::RightArrow)) TurnTo(1, 0, 0);
    if (Input::GetKeyDown(KeyCode::DownArrow)) TurnTo(0, 0, -1);
  } else if (Input::GetKey(KeyCode::UpArrow)) {
    MoveForward();
    return;
  } else if (Input::GetKey(KeyCode::LeftArrow)) {
    MoveLeft();
    return;
  } else if (Input::GetKey(KeyCode::RightArrow)) {
    MoveRight();
    return;
  } else if (Input::GetKey(KeyCode::DownArrow)) {
    MoveBack();
    return;
  }
  const bool anyArrow = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::LeftArrow) ||
                        Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::DownArrow);
  // StepToward disarms, so an arrow kept down steps again once body is idle but queues nothing
  // during a move. Releasing all arrows arms the next press, which can then be queued.
  if (!anyArrow) {
    swipeArmed = true;
    swipeDirection = SwipeDirection::None;
  }
}
