/*
 * Builds a Tween record for each request to move, scale, rotate, fade or step a value, and hands
 * it to the current engine's TweenEngine, which advances it frame by frame. A factory reads the
 * start value from the target at the call, and the Handle it returns holds only the new id. Handle
 * setters find the record again by that id and write straight into it, so they also work while the
 * tween runs. Starting may create the engine's tween storage; setters, cancels and queries only
 * look for it and have no effect, or report nothing, when there is none.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/clr/log.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/graphic.h"

namespace engine::tween {
namespace {

// Use the pointer at once and don't keep it: the engine frees stopped entries when it sweeps.
Tween* Lookup(int id) {
  TweenEngine* engine = TweenEngine::FindCurrent();
  return engine ? engine->Find(id) : nullptr;
}

// Throws for a none or destroyed target, as the caller's own access would.
GameObject& Target(const Ref<GameObject>& go) { return *go; }
Transform& TransformOf(const Ref<GameObject>& go) { return *Target(go).TransformRaw(); }

// Leaves the values to the caller; the id and the running flag are set by TweenEngine::Start.
Tween Make(TweenProperty property, const Ref<GameObject>& go, float time) {
  Tween tw;
  tw.property = property;
  tw.target = go;
  tw.duration = time;
  return tw;
}

Handle Start(Tween tw) { return Handle(TweenEngine::Current().Start(std::move(tw))); }

Handle StartVector(TweenProperty property, const Ref<GameObject>& go, Vector3 from, Vector3 to, float time) {
  Tween tw = Make(property, go, time);
  tw.from = from;
  tw.to = to;
  tw.span = to - from;
  return Start(std::move(tw));
}

// The number travels in x whatever axis it drives. The engine rereads the other axes at each
// write, so an x and a y tween can run on one object together.
Handle StartScalar(TweenProperty property, const Ref<GameObject>& go, float from, float to, float time) {
  return StartVector(property, go, {from, 0, 0}, {to, 0, 0}, time);
}

// From 350 to 10 this gives 20, where plain subtraction would give -340 and turn the long way
// round.
Vector3 ShortestArc(Vector3 from, Vector3 to) {
  return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
}

// With from 350 and span 20 the steps climb towards 370, but the last write is to itself, 10,
// which is the same pose.
Handle StartEuler(TweenProperty property, const Ref<GameObject>& go, Vector3 from, Vector3 to, float time) {
  Tween tw = Make(property, go, time);
  tw.from = from;
  tw.to = to;
  tw.span = ShortestArc(from, to);
  return Start(std::move(tw));
}

}  // namespace

// A change in mid-flight keeps the elapsed time, so the value jumps to where the new curve puts
// it.
Handle& Handle::SetEase(int easeType) {
  if (Tween* tw = Lookup(id_)) tw->ease = easeType;
  return *this;
}

Handle& Handle::SetLoopOnce() {
  if (Tween* tw = Lookup(id_)) {
    tw->loop = LoopMode::Once;
    tw->loopCount = 1;
  }
  return *this;
}

// Each leg lasts the full duration: 0.5 seconds with count 2 is four legs, 2 seconds in all.
Handle& Handle::SetLoopPingPong(int count) {
  if (Tween* tw = Lookup(id_)) {
    tw->loop = LoopMode::PingPong;
    tw->loopCount = count;
  }
  return *this;
}

// The duration is per pass, so 2 seconds with count 3 takes 6.
Handle& Handle::SetRepeat(int count) {
  if (Tween* tw = Lookup(id_)) {
    tw->loop = LoopMode::Repeat;
    tw->loopCount = count;
  }
  return *this;
}

// Negative and NaN delays become 0. On a tween already moving, a new delay holds it where it is
// until the time has run out.
Handle& Handle::SetDelay(float seconds) {
  if (Tween* tw = Lookup(id_)) tw->delay = seconds > 0.0f ? seconds : 0.0;
  return *this;
}

// An empty owner removes the tie, leaving only the target's life to matter.
Handle& Handle::SetOwner(Ref<Object> owner) {
  if (Tween* tw = Lookup(id_)) tw->owner = std::move(owner);
  return *this;
}

Handle& Handle::SetOnComplete(std::function<void()> onComplete) {
  if (Tween* tw = Lookup(id_)) {
    tw->onComplete = std::move(onComplete);
    // Clears an argument left by the other overload, whose death would otherwise suppress this
    // completion.
    tw->completeArg = Ref<Object>();
  }
  return *this;
}

Handle& Handle::SetOnComplete(std::function<void(Ref<Object>)> onComplete, Ref<Object> arg) {
  if (Tween* tw = Lookup(id_)) {
    // The lambda copies arg because it is still needed below. An empty function is stored as null,
    // since a lambda around it would look callable and throw when run.
    if (onComplete) tw->onComplete = [fn = std::move(onComplete), arg] { fn(arg); };
    else tw->onComplete = nullptr;
    tw->completeArg = std::move(arg);
  }
  return *this;
}

// On a mismatch the existing callback stays. A stale handle returns without a warning, as the
// lookup comes first.
Handle& Handle::SetOnUpdate(std::function<void(float)> onUpdate) {
  if (Tween* tw = Lookup(id_)) {
    if (tw->property == TweenProperty::Float) tw->onUpdateFloat = std::move(onUpdate);
    else Debug::LogWarning("SetOnUpdate: a float callback only fits a float value tween; ignored");
  }
  return *this;
}

Handle& Handle::SetOnUpdate(std::function<void(Color)> onUpdate) {
  if (Tween* tw = Lookup(id_)) {
    if (tw->property == TweenProperty::Color) tw->onUpdateColor = std::move(onUpdate);
    else Debug::LogWarning("SetOnUpdate: a colour callback only fits a colour value tween; ignored");
  }
  return *this;
}

// The target is read before anything is stored, so a throw here leaves no tween behind.
Handle Move(Ref<GameObject> go, Vector3 to, float time) {
  return StartVector(TweenProperty::Position, go, TransformOf(go).position(), to, time);
}
Handle MoveX(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::PositionX, go, TransformOf(go).position().x, to, time);
}
Handle MoveY(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::PositionY, go, TransformOf(go).position().y, to, time);
}
Handle MoveZ(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::PositionZ, go, TransformOf(go).position().z, to, time);
}

Handle MoveLocal(Ref<GameObject> go, Vector3 to, float time) {
  return StartVector(TweenProperty::LocalPosition, go, TransformOf(go).localPosition(), to, time);
}
Handle MoveLocalX(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::LocalPositionX, go, TransformOf(go).localPosition().x, to, time);
}
Handle MoveLocalY(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::LocalPositionY, go, TransformOf(go).localPosition().y, to, time);
}
Handle MoveLocalZ(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::LocalPositionZ, go, TransformOf(go).localPosition().z, to, time);
}

Handle Scale(Ref<GameObject> go, Vector3 to, float time) {
  return StartVector(TweenProperty::LocalScale, go, TransformOf(go).localScale(), to, time);
}
Handle ScaleX(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::LocalScaleX, go, TransformOf(go).localScale().x, to, time);
}
Handle ScaleY(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::LocalScaleY, go, TransformOf(go).localScale().y, to, time);
}
Handle ScaleZ(Ref<GameObject> go, float to, float time) {
  return StartScalar(TweenProperty::LocalScaleZ, go, TransformOf(go).localScale().z, to, time);
}

// Whole turns vanish in the shortest arc: from 0 to 360 the span is 0. RotateAround is the one for
// full turns.
Handle Rotate(Ref<GameObject> go, Vector3 eulerTo, float time) {
  return StartEuler(TweenProperty::Rotation, go, TransformOf(go).eulerAngles(), eulerTo, time);
}
Handle RotateLocal(Ref<GameObject> go, Vector3 eulerTo, float time) {
  return StartEuler(TweenProperty::LocalRotation, go, TransformOf(go).localEulerAngles(), eulerTo, time);
}
Handle RotateY(Ref<GameObject> go, float angle, float time) {
  const float from = TransformOf(go).eulerAngles().y;
  // The x slot carries the Euler y angle, which the engine puts back on the y axis when it writes.
  return StartEuler(TweenProperty::RotationY, go, {from, 0, 0}, {angle, 0, 0}, time);
}

// Every step multiplies the rotation saved here by the angle so far, so errors don't build up and
// 720 degrees makes two turns. Other changes to the local rotation meanwhile are overwritten.
Handle RotateAround(Ref<GameObject> go, Vector3 localAxis, float degrees, float time) {
  Tween tw = Make(TweenProperty::RotateAround, go, time);
  tw.baseRotation = TransformOf(go).localRotation();
  tw.axis = localAxis;
  tw.to = {degrees, 0, 0};
  tw.span = tw.to;
  return Start(std::move(tw));
}

Handle Alpha(Ref<GameObject> go, float to, float time) {
  const Ref<Graphic> first = Target(go).GetComponent<Graphic>();
  // Without a Graphic the tween still runs and completes but writes nothing.
  const float from = first != nullptr ? first->color.a : 1.0f;
  return StartScalar(TweenProperty::Alpha, go, from, to, time);
}

Handle Value(Ref<GameObject> owner, float from, float to, float time, std::function<void(float)> onUpdate) {
  // Throws for a dead owner now; otherwise the tween would start and be dropped silently.
  Target(owner);
  Tween tw = Make(TweenProperty::Float, owner, time);
  tw.from = {from, 0, 0};
  tw.to = {to, 0, 0};
  tw.span = tw.to - tw.from;
  tw.onUpdateFloat = std::move(onUpdate);
  return Start(std::move(tw));
}

// Colours use their own pair of fields and no span; the blend is unclamped, so overshooting curves
// pass beyond both ends.
Handle Value(Ref<GameObject> owner, Color from, Color to, float time, std::function<void(Color)> onUpdate) {
  Target(owner);
  Tween tw = Make(TweenProperty::Color, owner, time);
  tw.fromColor = from;
  tw.toColor = to;
  tw.onUpdateColor = std::move(onUpdate);
  return Start(std::move(tw));
}

void Cancel(int id) {
  if (TweenEngine* engine = TweenEngine::FindCurrent()) engine->Cancel(id);
}

// Matches the tween's target, not an object given to SetOwner.
void Cancel(Ref<GameObject> go) {
  if (TweenEngine* engine = TweenEngine::FindCurrent()) engine->Cancel(go);
}

// For an endless loop this is the only way its completion runs.
void CancelAll(bool callComplete) {
  if (TweenEngine* engine = TweenEngine::FindCurrent()) engine->CancelAll(callComplete);
}

// Already false inside the tween's own completion.
bool IsTweening(int id) {
  TweenEngine* engine = TweenEngine::FindCurrent();
  return engine && engine->IsTweening(id);
}

bool IsTweening(Ref<GameObject> go) {
  TweenEngine* engine = TweenEngine::FindCurrent();
  return engine && engine->IsTweening(go);
}

// Includes tweens still waiting out their delay.
int RunningCount() {
  TweenEngine* engine = TweenEngine::FindCurrent();
  return engine ? engine->RunningCount() : 0;
}

}  // namespace engine::tween
