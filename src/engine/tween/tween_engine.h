#pragma once
// The tween storage of one engine: every running tween in creation order, advanced once a frame in the
// tween phase. Game code uses the functions of tween.h; this is their engine side.
#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"

namespace engine::tween {

enum class TweenProperty {
  Position, PositionX, PositionY, PositionZ,
  LocalPosition, LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScale, LocalScaleX, LocalScaleY, LocalScaleZ,
  Rotation, LocalRotation, RotationY, RotateAround,
  Alpha, Float, Color,
};

enum class LoopMode { Once, PingPong, Repeat };

struct Tween {
  int id = 0;
  TweenProperty property = TweenProperty::Float;
  Ref<GameObject> target;
  // Optional: its death drops the tween like the target's.
  Ref<Object> owner;

  // Scalar properties use x. The value at eased progress r is from + span * r; the ends are written as
  // from and to exactly. For rotations span is the shortest arc per axis, so it differs from to - from.
  Vector3 from;
  Vector3 to;
  Vector3 span;
  Color fromColor;
  Color toColor;
  Quaternion baseRotation;  // RotateAround: the local rotation the angle is added to
  Vector3 axis;             // RotateAround: the local axis

  float duration = 0.0f;
  double delay = 0.0;
  double passed = 0.0;  // into the current leg
  int ease = 1;
  LoopMode loop = LoopMode::Once;
  int loopCount = 1;
  long long legsDone = 0;
  bool reversed = false;  // a ping-pong's way back
  bool running = true;

  std::function<void(float)> onUpdateFloat;
  std::function<void(Color)> onUpdateColor;
  std::function<void()> onComplete;
  // A completion given an object argument is skipped once that object has died.
  Ref<Object> completeArg;
};

class TweenEngine final : public EngineSubsystem {
 public:
  // The running engine's tweens, created on first use. Throws InvalidOperationException without an engine.
  static TweenEngine& Current();
  // None when no engine runs or it has never tweened.
  static TweenEngine* FindCurrent();

  // Assigns the next process-wide id and starts the tween; returns the id.
  int Start(Tween tween);
  // A running tween, or none when the id is unknown, finished, cancelled or its target or owner died.
  Tween* Find(int id);

  void Cancel(int id);
  void Cancel(const Ref<GameObject>& target);
  void CancelAll(bool callComplete);
  bool IsTweening(int id);
  bool IsTweening(const Ref<GameObject>& target) const;
  int RunningCount() const;

  void OnPhase(FramePhase phase) override;

 private:
  static bool Alive(const Tween& tw);
  static bool Live(const Tween& tw) { return tw.running && Alive(tw); }
  // Moves the tween on by dt seconds; true when it has just ended (and is still running).
  bool Advance(Tween& tw, double dt);
  void Complete(Tween& tw);
  // Sweeps stopped entries: always at the end of a frame's pass, otherwise once enough pile up.
  void Compact(bool force = false);

  std::vector<std::unique_ptr<Tween>> tweens_;  // ascending ids
  // Above zero while callbacks may run: entries stay put until the outermost pass ends.
  int busy_ = 0;
  std::size_t stopped_ = 0;  // entries no longer running but not yet swept
};

}  // namespace engine::tween
