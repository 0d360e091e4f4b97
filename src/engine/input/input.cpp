/*
 * Turns queued input events into per-frame state and answers polling calls from it. InputFeed
 * stamps each event with the latch at which it falls due; Latch clears the previous frame's edges,
 * applies the due events and advances the count. The static Input queries read the state of the
 * current engine, so they need one to exist. Held keys and buttons last across latches, while down
 * and up edges live for one.
 */
#include "engine/input/input.h"

#include "engine/loop/engine.h"

namespace engine {
namespace {
const InputState& State() { return Engine::Current().input(); }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

// Only the edges are cleared; held keys, held buttons and the pointer position carry over into the
// new frame.
void InputState::BeginLatch() {
  down.clear();
  up.clear();
  buttonDown.fill(false);
  buttonUp.fill(false);
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
      // insert reports whether the key was new, so a repeated KeyDown for a held key makes no
      // second down edge. KeyUp mirrors this: releasing a key that is not held gives no up edge.
      if (held.insert(static_cast<int>(e.key)).second) down.insert(static_cast<int>(e.key));
      break;
    case InputEvent::Kind::KeyUp:
      if (held.erase(static_cast<int>(e.key))) up.insert(static_cast<int>(e.key));
      break;
    case InputEvent::Kind::PointerDown:
      pointer = e.position;
      // The pointer has moved by now even if the button is out of range or already held; the range
      // test must come first because it guards the index.
      if (ValidButton(e.button) && !buttonHeld[e.button]) {
        buttonHeld[e.button] = true;
        buttonDown[e.button] = true;
      }
      break;
    case InputEvent::Kind::PointerUp:
      pointer = e.position;
      if (ValidButton(e.button) && buttonHeld[e.button]) {
        buttonHeld[e.button] = false;
        buttonUp[e.button] = true;
      }
      break;
    case InputEvent::Kind::PointerMove:
      pointer = e.position;
      break;
  }
}

bool Input::GetKey(KeyCode key) { return State().held.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyDown(KeyCode key) { return State().down.count(static_cast<int>(key)) != 0; }
bool Input::GetKeyUp(KeyCode key) { return State().up.count(static_cast<int>(key)) != 0; }
bool Input::anyKey() { return !State().held.empty() || State().buttonHeld[0] || State().buttonHeld[1]; }
bool Input::anyKeyDown() { return !State().down.empty() || State().buttonDown[0] || State().buttonDown[1]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && State().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && State().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && State().buttonUp[b]; }
Vector3 Input::mousePosition() { return {State().pointer.x, State().pointer.y, 0.0f}; }
// The release frame still counts as a touch, so a poller can see it end: a Tap reads 1, 1 and then
// 0.
int Input::touchCount() { return State().buttonHeld[0] || State().buttonUp[0] ? 1 : 0; }

void InputFeed::Queue(InputEvent e, int framesLater) {
  // A negative delay counts as 0, which means the next Latch. With latchCount_ at 5, a delay of 2
  // gives frame 7, applied by the third Latch from now.
  pending_.push_back({latchCount_ + (framesLater < 0 ? 0 : framesLater), e});
}

void InputFeed::KeyDown(KeyCode key, int framesLater) {
  Queue({InputEvent::Kind::KeyDown, key, 0, {}}, framesLater);
}
void InputFeed::KeyUp(KeyCode key, int framesLater) { Queue({InputEvent::Kind::KeyUp, key, 0, {}}, framesLater); }
void InputFeed::PointerDown(Vector2 p, int framesLater, int button) {
  Queue({InputEvent::Kind::PointerDown, KeyCode::None, button, p}, framesLater);
}
void InputFeed::PointerMove(Vector2 p, int framesLater) {
  Queue({InputEvent::Kind::PointerMove, KeyCode::None, 0, p}, framesLater);
}
void InputFeed::PointerUp(Vector2 p, int framesLater, int button) {
  Queue({InputEvent::Kind::PointerUp, KeyCode::None, button, p}, framesLater);
}

// Press and release fall in successive latches, so polling code sees one frame with the button
// held before the up edge.
void InputFeed::Tap(Vector2 p) {
  PointerDown(p, 0);
  PointerUp(p, 1);
}

void InputFeed::PressKey(KeyCode key) {
  KeyDown(key, 0);
  KeyUp(key, 1);
}

void InputFeed::Swipe(Vector2 from, Vector2 to, int frames) {
  // At least one step is needed, as t divides by frames.
  if (frames < 1) frames = 1;
  PointerDown(from, 0);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // From x 0 to 10 in 4 frames, the moves land on 2.5, 5, 7.5 and 10 in frames 1 to 4, and the
    // release follows in frame 5.
    PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, i);
  }
  PointerUp(to, frames + 1);
}

void InputFeed::HoldKey(KeyCode key, int frames) {
  KeyDown(key, 0);
  // With frames at 3 the key reads as held for three latches and its up edge comes in the fourth;
  // the minimum of 1 keeps both edges out of the same latch.
  KeyUp(key, frames < 1 ? 1 : frames);
}

void InputFeed::Latch(InputState& state) {
  state.BeginLatch();
  // Events keep their queue order within a latch; later ones wait for their frame.
  std::deque<Pending> later;
  for (auto& p : pending_) {
    if (p.frame <= latchCount_) state.Apply(p.event);
    else later.push_back(p);
  }
  pending_.swap(later);
  // Counting up only after the events are applied makes anything queued between two latches with
  // delay 0 due at the very next one.
  ++latchCount_;
}

}  // namespace engine
