/*
 * Drives the engine's time scale: a request only sets a target, a blend start and, for a timed
 * slow motion, an end, and Update then moves the actual scale there frame by frame. Times are in
 * real seconds, because a clock slowed by the scale would slow the blend too. A hold outranks a
 * timed slow motion: entering one ends it, and isPaused refuses new ones.
 */
#include "ui/time/time_scale_controller.h"

#include <algorithm>

#include "core/audio/sound_manager.h"
#include "engine/input/input.h"
#include "engine/loop/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "entities/effects/gameplay_effects.h"

namespace {
float Now() { return engine::Time::realtimeSinceStartup(); }

void ShowTint(bool on) {
  engine::Ref<GameplayEffects> effects = GameplayEffects::Instance();
  if (effects == nullptr) return;
  if (on) effects->ShowOverlayTint();
  else effects->HideOverlayTint();
}
}  // namespace

void TimeScaleController::Awake() { instance_ = engine::Ref<TimeScaleController>(this); }

void TimeScaleController::OnDestroy() { engine::Time::set_timeScale(1.0f); }

void TimeScaleController::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::K)) Play(NextClip());
  const float now = Now();
  // blendStart stays put, so a slow motion that lasted blendTime or longer is back to 1 in this frame.
  if (timedActive && now > timedEnd) {
    targetScale = 1.0f;
    timedActive = false;
    ShowTint(false);
  }
  const float scale = engine::Time::timeScale();
  if (scale == targetScale) return;
  // The lerp starts from the current scale, so it speeds up: from 1 toward 0.25, t = 0.2 gives
  // 0.85, then t = 0.4 gives 0.61.
  const float t = blendTime > 0.0f ? (now - blendStart) / blendTime : 1.0f;
  // Landing exactly matters: the time-slow power-up is usable only at a scale of exactly 1.
  engine::Time::set_timeScale(t >= 1.0f ? targetScale : engine::Mathf::Lerp(scale, targetScale, t));
}

void TimeScaleController::StartSlowMotion(float scale, float duration) {
  if (isPaused) return;
  const float now = Now();
  timedActive = true;
  targetScale = scale;
  blendStart = now;
  // A duration of 0 stands for one second.
  timedEnd = now + (duration == 0.0f ? 1.0f : duration);
  Play(NextClip());
  ShowTint(true);
}

// The null source is listed like any other, so releasing the other sources does not end this hold.
void TimeScaleController::Pause() { Hold(nullptr); }

void TimeScaleController::Resume() {
  holds_.clear();
  LeaveHold();
}

void TimeScaleController::TogglePause() {
  if (pauseToggle) Resume();
  else Pause();
}

void TimeScaleController::Hold(const void* source) {
  if (std::find(holds_.begin(), holds_.end(), source) == holds_.end()) holds_.push_back(source);
  EnterHold();
}

void TimeScaleController::Release(const void* source) {
  auto it = std::find(holds_.begin(), holds_.end(), source);
  // Going on here would set the target to 1 in the middle of a timed slow motion.
  if (it == holds_.end()) return;
  holds_.erase(it);
  if (holds_.empty()) LeaveHold();
}

void TimeScaleController::EnterHold() {
  isPaused = true;
  // The hold replaces a running slow motion; its tint goes with it.
  if (timedActive) ShowTint(false);
  // Otherwise the timed end in Update would lift the hold's scale.
  timedActive = false;
  blendStart = Now();
  targetScale = pauseScale;
  Play(NextClip());
  pauseToggle = true;
}

void TimeScaleController::LeaveHold() {
  isPaused = false;
  blendStart = Now();
  targetScale = 1.0f;
  Play(resumeClip);
  pauseToggle = false;
}

engine::Ref<engine::AudioClip> TimeScaleController::NextClip() {
  const int n = clips.Count();
  if (n == 0) return {};
  // With three clips and index 2, a step of 1 or 2 lands on 0 or 1.
  clipIndex = (clipIndex + engine::Random::Range(1, n)) % n;
  return clips[clipIndex];
}

void TimeScaleController::Play(const engine::Ref<engine::AudioClip>& clip) {
  if (clip == nullptr) return;
  if (engine::Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(clip);
}
