#include "engine/tween/tween_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"

namespace engine::tween {
namespace {

// Process-wide, so an id kept from an earlier scene or engine never names a new tween.
int nextId = 1;

// Entries stopped outside a frame are swept once this many pile up.
constexpr std::size_t kSweepThreshold = 256;

// Legs a tween runs before it ends; -1 runs forever.
long long TotalLegs(const Tween& tw) {
  switch (tw.loop) {
    case LoopMode::Once:
      return 1;
    case LoopMode::PingPong:
      return tw.loopCount >= 1 ? 2LL * tw.loopCount : -1;
    case LoopMode::Repeat:
      if (tw.loopCount < 0) return -1;
      return tw.loopCount == 0 ? 1 : tw.loopCount;
  }
  return 1;
}

Vector3 WithAxis(Vector3 v, int axis, float value) {
  if (axis == 0) v.x = value;
  else if (axis == 1) v.y = value;
  else v.z = value;
  return v;
}

// Writes the value v (colour c for colour tweens) to the tween's property.
void Write(Tween& tw, Vector3 v, Color c) {
  GameObject* go = tw.target.Get();
  if (!go) return;
  Transform& t = *go->TransformRaw();
  switch (tw.property) {
    case TweenProperty::Position: t.set_position(v); break;
    case TweenProperty::PositionX: t.set_position(WithAxis(t.position(), 0, v.x)); break;
    case TweenProperty::PositionY: t.set_position(WithAxis(t.position(), 1, v.x)); break;
    case TweenProperty::PositionZ: t.set_position(WithAxis(t.position(), 2, v.x)); break;
    case TweenProperty::LocalPosition: t.set_localPosition(v); break;
    case TweenProperty::LocalPositionX: t.set_localPosition(WithAxis(t.localPosition(), 0, v.x)); break;
    case TweenProperty::LocalPositionY: t.set_localPosition(WithAxis(t.localPosition(), 1, v.x)); break;
    case TweenProperty::LocalPositionZ: t.set_localPosition(WithAxis(t.localPosition(), 2, v.x)); break;
    case TweenProperty::LocalScale: t.set_localScale(v); break;
    case TweenProperty::LocalScaleX: t.set_localScale(WithAxis(t.localScale(), 0, v.x)); break;
    case TweenProperty::LocalScaleY: t.set_localScale(WithAxis(t.localScale(), 1, v.x)); break;
    case TweenProperty::LocalScaleZ: t.set_localScale(WithAxis(t.localScale(), 2, v.x)); break;
    case TweenProperty::Rotation: t.set_eulerAngles(v); break;
    case TweenProperty::LocalRotation: t.set_localEulerAngles(v); break;
    case TweenProperty::RotationY: t.set_eulerAngles(WithAxis(t.eulerAngles(), 1, v.x)); break;
    case TweenProperty::RotateAround:
      t.set_localRotation(tw.baseRotation * Quaternion::AngleAxis(v.x, tw.axis));
      break;
    case TweenProperty::Alpha:
      for (const Ref<Graphic>& g : go->GetComponents<Graphic>()) g->color.a = v.x;
      break;
    case TweenProperty::Float:
      if (tw.onUpdateFloat) {
        // A copy: the callback may replace its own tween's callback.
        auto fn = tw.onUpdateFloat;
        GuardedCall([&] { fn(v.x); });
      }
      break;
    case TweenProperty::Color:
      if (tw.onUpdateColor) {
        auto fn = tw.onUpdateColor;
        GuardedCall([&] { fn(c); });
      }
      break;
  }
}

void WriteAt(Tween& tw, float r) {
  Write(tw, tw.from + tw.span * r, Color::LerpUnclamped(tw.fromColor, tw.toColor, r));
}

void WriteEnd(Tween& tw, bool atTo) {
  if (atTo) Write(tw, tw.to, tw.toColor);
  else Write(tw, tw.from, tw.fromColor);
}

}  // namespace

TweenEngine& TweenEngine::Current() { return Engine::Current().Subsystem<TweenEngine>(); }

TweenEngine* TweenEngine::FindCurrent() {
  return Engine::HasCurrent() ? Engine::Current().FindSubsystem<TweenEngine>() : nullptr;
}

bool TweenEngine::Alive(const Tween& tw) {
  return tw.target.Get() != nullptr && (tw.owner.IsEmpty() || tw.owner.Get() != nullptr);
}

int TweenEngine::Start(Tween tween) {
  tween.id = nextId++;
  tween.running = true;
  if (!(tween.duration > 0.0f)) tween.duration = 0.0f;  // negative and NaN durations end at once
  const int id = tween.id;
  tweens_.push_back(std::make_unique<Tween>(std::move(tween)));
  return id;
}

Tween* TweenEngine::Find(int id) {
  if (id <= 0) return nullptr;
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const std::unique_ptr<Tween>& tw, int key) { return tw->id < key; });
  if (it == tweens_.end() || (*it)->id != id || !Live(**it)) return nullptr;
  return it->get();
}

void TweenEngine::Cancel(int id) {
  if (Tween* tw = Find(id)) {
    tw->running = false;
    ++stopped_;
    Compact();
  }
}

void TweenEngine::Cancel(const Ref<GameObject>& target) {
  if (target == nullptr) return;
  for (auto& tw : tweens_)
    if (tw->running && tw->target.handle() == target.handle()) {
      tw->running = false;
      ++stopped_;
    }
  Compact();
}

void TweenEngine::CancelAll(bool callComplete) {
  std::vector<Tween*> stopped;
  for (auto& tw : tweens_) {
    if (!tw->running) continue;
    tw->running = false;
    ++stopped_;
    stopped.push_back(tw.get());
  }
  if (callComplete) {
    // All leave the running set first, so no completion sees another of them as still tweening.
    ++busy_;
    for (Tween* tw : stopped) Complete(*tw);
    --busy_;
    // Whatever those completions started goes too: the caller asked for an empty set.
    for (auto& tw : tweens_)
      if (tw->running) {
        tw->running = false;
        ++stopped_;
      }
  }
  Compact(true);
}

bool TweenEngine::IsTweening(int id) { return Find(id) != nullptr; }

bool TweenEngine::IsTweening(const Ref<GameObject>& target) const {
  if (target == nullptr) return false;
  for (const auto& tw : tweens_)
    if (tw->target.handle() == target.handle() && Live(*tw)) return true;
  return false;
}

int TweenEngine::RunningCount() const {
  int count = 0;
  for (const auto& tw : tweens_)
    if (Live(*tw)) ++count;
  return count;
}

void TweenEngine::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const double dt = Time::deltaTime();
  std::vector<Tween*> ended;
  ++busy_;
  // Only the tweens that existed when the phase began; those started by callbacks move from next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tw = *tweens_[i];
    if (!tw.running) continue;
    if (!Alive(tw)) {
      tw.running = false;  // dropped silently: no write, no completion
      ++stopped_;
      continue;
    }
    if (Advance(tw, dt)) {
      // Out of the running set before any completion runs.
      tw.running = false;
      ++stopped_;
      ended.push_back(&tw);
    }
  }
  for (Tween* tw : ended) Complete(*tw);
  --busy_;
  Compact(true);
}

bool TweenEngine::Advance(Tween& tw, double dt) {
  if (tw.delay > 0.0) {
    tw.delay -= dt;
    if (tw.delay > 0.0) return false;
    dt = -tw.delay;
    tw.delay = 0.0;
  }
  tw.passed += dt;
  const double d = tw.duration;
  while (tw.passed >= d) {
    double leftover = tw.passed - d;
    ++tw.legsDone;
    const bool legEndsAtTo = !tw.reversed;
    const long long total = TotalLegs(tw);
    if (total >= 0 && tw.legsDone >= total) {
      tw.passed = d;
      WriteEnd(tw, legEndsAtTo);
      return tw.running && Alive(tw);
    }
    if (tw.loop == LoopMode::PingPong) tw.reversed = !tw.reversed;
    if (total < 0) {
      if (d <= 0.0) {
        // Endless legs of no length: one a frame.
        tw.passed = 0.0;
        WriteEnd(tw, legEndsAtTo);
        return false;
      }
      // Whole cycles change nothing; a ping-pong cycle is two legs, so the direction stays right.
      leftover = std::fmod(leftover, tw.loop == LoopMode::PingPong ? 2.0 * d : d);
    }
    tw.passed = leftover;
  }
  const float r = static_cast<float>(tw.passed / d);
  WriteAt(tw, Ease(tw.ease, tw.reversed ? 1.0f - r : r));
  return false;
}

void TweenEngine::Complete(Tween& tw) {
  if (!Alive(tw) || !tw.onComplete) return;
  if (!tw.completeArg.IsEmpty() && tw.completeArg == nullptr) return;
  auto fn = std::move(tw.onComplete);
  tw.onComplete = nullptr;
  GuardedCall(fn);
}

void TweenEngine::Compact(bool force) {
  if (busy_ > 0 || stopped_ == 0 || (!force && stopped_ < kSweepThreshold)) return;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& tw) { return !tw->running; }),
                tweens_.end());
  stopped_ = 0;
}

}  // namespace engine::tween
