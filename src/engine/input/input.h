#pragma once
// Input as game code reads it: one latched state per frame (keys, mouse buttons, pointer).
#include <array>
#include <deque>
#include <set>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;
  Vector2 position;
};

// The latched state: what was held, pressed and released at the start of this frame.
struct InputState {
  std::set<int> held, down, up;
  std::array<bool, 3> buttonHeld{}, buttonDown{}, buttonUp{};
  Vector2 pointer;

  void BeginLatch();
  void Apply(const InputEvent& e);
};

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin bottom left, z = 0.
  static Vector3 mousePosition();
  // One touch while the primary button is down (touch is mouse button 0).
  static int touchCount();
};

// Where input comes from: front ends and tests queue events; each is latched at a frame's input phase.
// An event queued `framesLater` frames ahead is latched that many input phases after the next one.
class InputFeed {
 public:
  void Queue(InputEvent e, int framesLater = 0);
  void KeyDown(KeyCode key, int framesLater = 0);
  void KeyUp(KeyCode key, int framesLater = 0);
  void PointerDown(Vector2 position, int framesLater = 0, int button = 0);
  void PointerMove(Vector2 position, int framesLater = 0);
  void PointerUp(Vector2 position, int framesLater = 0, int button = 0);
  // Down at the next frame, up at the one after.
  void Tap(Vector2 position);
  void PressKey(KeyCode key);
  // Down at `from`, moved in even steps to `to` over `frames` frames, released the frame after.
  void Swipe(Vector2 from, Vector2 to, int frames = 3);
  // Down now, up after `frames` frames.
  void HoldKey(KeyCode key, int frames);
  void Clear() { pending_.clear(); }
  bool Empty() const { return pending_.empty(); }

  // Engine internals: applies this frame's events to the state.
  void Latch(InputState& state);

 private:
  struct Pending {
    long long frame;
    InputEvent event;
  };
  long long latchCount_ = 0;
  std::deque<Pending> pending_;
};

}  // namespace engine
