/*
 * Turns free scrolling into a choice among slots. The end of a drag starts a watch that Update
 * repeats until the scroll is slower than releaseSpeed; then a snap tween moves the normalized
 * position to a stop. Position changes come back through OnScroll, which works out the selected
 * slot and updates the label. Stops are the active slots spread evenly over 0 to 1, so a stop's
 * number and its slot's index differ once an earlier slot is inactive.
 */
#include "ui/lists/item_carousel.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_manager.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "ui/hud/hud_motion.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {
constexpr float kPopTime = 0.25f;
}  // namespace

void ItemCarousel::Start() {
  for (const Ref<TransformOscillator>& slot : slots) {
    if (slot == nullptr) continue;
    slot->reference = centre;
    slot->distanceRange = scaleDistance;
    slot->scaleDrop = sideScale;
    slot->baseScale = selectedScale;
  }
  if (scroll != nullptr && !listening_) {
    listening_ = true;
    Ref<ItemCarousel> self(this);
    scroll->onValueChanged.AddListener([self](engine::Vector2 position) {
      if (self != nullptr) self->OnScroll(position.x);
    });
  }
}

void ItemCarousel::Update() {
  // A press takes the scroll over from a running snap, which would otherwise pull against the
  // drag.
  if (engine::Input::GetMouseButton(0)) tween::Cancel(snapTween);
  if (engine::Input::GetKeyDown(engine::KeyCode::N)) SnapToNearest();
  // The end of a drag starts the watch; a watch already running goes on.
  const bool dragging = scroll != nullptr && scroll->dragging();
  const bool released = wasDragging_ && !dragging;
  wasDragging_ = dragging;
  if (released || watchingRelease) OnRelease();
}

void ItemCarousel::OnRelease() {
  watchingRelease = true;
  if (scroll == nullptr) return;
  const float v = scroll->velocity().x;
  // Still coasting: watchingRelease stays set, so Update asks again next frame.
  if (std::fabs(v) >= releaseSpeed) return;
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) hud_motion::PlayClip(sound->carouselTickClip);
  watchingRelease = false;
  // A positive velocity moves the content right, which lowers the normalized position, so the
  // lower stop lies in the direction of travel.
  if (snapToNearest) SnapToNearest();
  else if (v > 0) SnapBack();
  else SnapForward();
}

void ItemCarousel::SnapToNearest() { SnapTo(Snap::Nearest); }
void ItemCarousel::SnapForward() { SnapTo(Snap::Forward); }
void ItemCarousel::SnapBack() { SnapTo(Snap::Back); }

void ItemCarousel::SnapTo(Snap kind) {
  tween::Cancel(snapTween);
  const int n = StopCount();
  // A single stop would make the step below divide by zero.
  if (scroll == nullptr || n < 2) return;
  // Ends the leftover coasting, which would shift the position while the tween sets it.
  scroll->StopMovement();
  const float p = scroll->horizontalNormalizedPosition();
  const float step = 1.0f / static_cast<float>(n - 1);
  // With 5 stops the step is 0.25. At p = 0.6, k is 2, low 0.5 and high 0.75: Back and Nearest go
  // to 0.5, Forward to 0.75. At equal distance Nearest takes the higher stop.
  const int k = static_cast<int>(p / step);
  const float low = static_cast<float>(k) * step;
  const float high = static_cast<float>(k + 1) * step;
  float target = low;
  if (kind == Snap::Forward) target = high;
  else if (kind == Snap::Nearest) target = p - low < high - p ? low : high;
  // Past either end there is no stop: a fling from the last stop stays on it.
  target = std::clamp(target, 0.0f, 1.0f);
  Ref<ItemCarousel> self(this);
  snapTween = tween::Value(gameObject(), p, target, snapTime, [self](float x) { self->SetScroll(x); }).Id();
}

void ItemCarousel::SetScroll(float x) {
  if (scroll != nullptr) scroll->set_horizontalNormalizedPosition(x);
}

void ItemCarousel::OnScroll(float x) {
  const int n = StopCount();
  // Adding 0.5 before the cut rounds to the nearest stop: 5 stops and x = 0.6 give 2.9, so stop 2.
  // The clamp covers a scroll pulled past its ends.
  const int stop = n < 2 ? 0 : static_cast<int>(std::clamp(x, 0.0f, 1.0f) * static_cast<float>(n - 1) + 0.5f);
  // With no active slot SlotOfStop gives -1, which becomes slot 0.
  selected = std::max(SlotOfStop(stop), 0);
  // Scrolling within one slot's reach ends here, so the tick and onChanged follow a change of
  // slot, not each movement.
  if (selected == lastSelected) return;
  lastSelected = selected;
  if (label != nullptr) {
    const Ref<TransformOscillator> slot = Selected();
    label->text = slot != nullptr ? slot->displayName : "";
  }
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) hud_motion::PlayClip(sound->carouselTickClip);
  if (onChanged) onChanged();
}

void ItemCarousel::Show(bool all) {
  Ref<ItemCarousel> self(this);
  for (int i = 0; i < slots.Count(); ++i) {
    const Ref<TransformOscillator> slot = slots[i];
    if (slot == nullptr) continue;
    if (all) {
      slot->gameObject()->SetActive(true);
      const float s = i == selected ? selectedScale : sideScale;
      tween::Handle pop = tween::Scale(slot->gameObject(), Vector3(s, s, s), kPopTime);
      // The slot components are enabled again when the selected slot's pop ends.
      if (i == selected) pop.SetOnComplete([self] { self->EnableSlots(); });
    } else {
      slot->set_enabled(false);
      if (i != selected) tween::Scale(slot->gameObject(), Vector3::zero(), kPopTime);
    }
  }
}

void ItemCarousel::EnableSlots() {
  for (const Ref<TransformOscillator>& slot : slots)
    if (slot != nullptr) slot->set_enabled(true);
}

Ref<TransformOscillator> ItemCarousel::Selected() const {
  if (selected < 0 || selected >= slots.Count()) return {};
  return slots[selected];
}

int ItemCarousel::StopCount() const {
  int n = 0;
  for (const Ref<TransformOscillator>& slot : slots)
    if (slot != nullptr && slot->gameObject()->activeSelf()) ++n;
  return n;
}

int ItemCarousel::SlotOfStop(int stop) const {
  for (int i = 0; i < slots.Count(); ++i) {
    const Ref<TransformOscillator>& slot = slots[i];
    if (slot == nullptr || !slot->gameObject()->activeSelf()) continue;
    // Counts down over active slots: with slot 1 inactive, stop 1 passes slot 0 and lands on slot
    // 2.
    if (stop-- == 0) return i;
  }
  return -1;
}
