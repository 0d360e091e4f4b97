#pragma once
// Timed motion: tweens of a game object's pose, UI alpha and plain values, advanced once a frame by the
// engine's scaled time (the tween phase, after Update). Each factory starts at once from the target's
// current state and returns a Handle; a none or destroyed target throws as dereferencing it would.
#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/tween/ease.h"

namespace engine::tween {

// Names a tween by id and looks it up on every use, so it never dangles: once the tween has finished,
// been cancelled or been dropped, every setting is a no-op. A default Handle has id -1, which never names
// a tween.
class Handle {
 public:
  Handle() = default;
  explicit Handle(int id) : id_(id) {}

  int Id() const { return id_; }

  // An EaseType number; notUsed and unknown numbers run linear.
  Handle& SetEase(int easeType);
  Handle& SetLoopOnce();
  // -1 and 0 run forever; n >= 1 runs n round trips (there and back is one) and ends on the start value.
  Handle& SetLoopPingPong(int count = -1);
  // -1 runs forever; n runs n passes, each from the start (0 runs one).
  Handle& SetRepeat(int count);
  // Seconds of scaled time before the tween starts moving (its start values are already taken).
  Handle& SetDelay(float seconds);
  // The tween is dropped silently, without completing, once the owner dies.
  Handle& SetOwner(Ref<Object> owner);
  // Runs once when the tween ends; never on cancel. Replaces any earlier completion.
  Handle& SetOnComplete(std::function<void()> onComplete);
  // As above, given `arg`; skipped when `arg` was set and has since died.
  Handle& SetOnComplete(std::function<void(Ref<Object>)> onComplete, Ref<Object> arg);
  // Value tweens: replaces the callback given the current value every step.
  Handle& SetOnUpdate(std::function<void(float)> onUpdate);
  Handle& SetOnUpdate(std::function<void(Color)> onUpdate);

 private:
  int id_ = -1;
};

// World position.
Handle Move(Ref<GameObject> go, Vector3 to, float time);
Handle MoveX(Ref<GameObject> go, float to, float time);
Handle MoveY(Ref<GameObject> go, float to, float time);
Handle MoveZ(Ref<GameObject> go, float to, float time);
// Local position.
Handle MoveLocal(Ref<GameObject> go, Vector3 to, float time);
Handle MoveLocalX(Ref<GameObject> go, float to, float time);
Handle MoveLocalY(Ref<GameObject> go, float to, float time);
Handle MoveLocalZ(Ref<GameObject> go, float to, float time);
// Local scale.
Handle Scale(Ref<GameObject> go, Vector3 to, float time);
Handle ScaleX(Ref<GameObject> go, float to, float time);
Handle ScaleY(Ref<GameObject> go, float to, float time);
Handle ScaleZ(Ref<GameObject> go, float to, float time);
// Rotations to Euler angles take the shortest arc per axis and land exactly on the angles given.
Handle Rotate(Ref<GameObject> go, Vector3 eulerTo, float time);
Handle RotateLocal(Ref<GameObject> go, Vector3 eulerTo, float time);
// The world Euler y to an angle, keeping x and z.
Handle RotateY(Ref<GameObject> go, float angle, float time);
// Turns by `degrees` (any size, in its sign's direction) about an axis in the object's own space.
Handle RotateAround(Ref<GameObject> go, Vector3 localAxis, float degrees, float time);
// The alpha of every Graphic on the object, from the first one's alpha.
Handle Alpha(Ref<GameObject> go, float to, float time);
// A value handed to onUpdate every step (the exact end value at the end); the owner's death drops it.
Handle Value(Ref<GameObject> owner, float from, float to, float time, std::function<void(float)> onUpdate);
Handle Value(Ref<GameObject> owner, Color from, Color to, float time, std::function<void(Color)> onUpdate);

// Cancelled tweens never complete. 0, -1 and stale ids are ignored.
void Cancel(int id);
// Every tween on the object.
void Cancel(Ref<GameObject> go);
// With callComplete, each running tween's completion runs once first (all having left the running set),
// and whatever those completions start is cancelled too.
void CancelAll(bool callComplete = false);
bool IsTweening(int id);
bool IsTweening(Ref<GameObject> go);
int RunningCount();

}  // namespace engine::tween
