/*
 * Starts a blink from Update on a timer and runs it as three scale tweens, each of the first two
 * starting the next stage when it completes. They last 0.2, 0.1 and 0.2 s, which fills
 * BlinkInterval exactly, so a longer stage would run into the next blink.
 */
#include "ui/menu/blinking_prompt.h"

#include "engine/loop/time.h"
#include "engine/tween/tween.h"

namespace tween = engine::tween;
using engine::Vector3;

namespace {
constexpr Vector3 kPopped{0.75f, 0.75f, 0.75f};
constexpr Vector3 kRest{1.0f, 1.0f, 1.0f};
}  // namespace

void BlinkingPrompt::Awake() {
  promptObject = gameObject();
  if (engine::Ref<engine::Transform> child = transform()->Find(HighlightChildName); child != nullptr)
    highlight = child->gameObject();
}

void BlinkingPrompt::Update() {
  const float now = engine::Time::time();
  // With lastBlink at its default of -1 the limit is -0.5, so the first Update blinks at once.
  if (now <= lastBlink + BlinkInterval) return;
  lastBlink = now;
  PopOut();
}

void BlinkingPrompt::PopOut() {
  promptObject->SetActive(true);
  engine::Ref<BlinkingPrompt> self(this);
  tween::Scale(promptObject, kPopped, 0.2f).SetOnComplete([self] { self->ShowHighlight(); }).SetOwner(self);
}

void BlinkingPrompt::ShowHighlight() {
  highlight->SetActive(true);
  engine::Ref<BlinkingPrompt> self(this);
  // The prompt is already at this scale, so the tween serves as a 0.1 s hold with the highlight
  // on.
  tween::Scale(promptObject, kPopped, 0.1f).SetOnComplete([self] { self->Settle(); }).SetOwner(self);
}

void BlinkingPrompt::Settle() {
  highlight->SetActive(false);
  tween::Scale(promptObject, kRest, 0.2f).SetOwner(engine::Ref<BlinkingPrompt>(this));
}
