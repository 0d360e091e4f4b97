/*
 * Drives the UI by frame phase and finds the graphics under a screen point by testing them afresh
 * on each query, with no cached list. Event systems are kept in registration order, and the
 * earliest one still usable gets the pointer.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

UiSystem& UiSystem::Current() { return Engine::Current().Subsystem<UiSystem>(); }

void UiSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::InputEvents) {
    AlignCanvases();
    if (Ref<EventSystem> es = currentEventSystem(); es != nullptr) GuardedCall([&] { es->ProcessPointer(); });
    // Unscaled, so lists keep coasting while game time is slowed or paused.
    const float dt = Time::unscaledDeltaTime();
    // Each ref is tested as its turn comes, so one destroyed or switched off earlier in this loop
    // is skipped.
    for (const Ref<ScrollRect>& sr : Object::FindObjectsOfType<ScrollRect>())
      if (sr != nullptr && sr->enabled() && !sr->IsDestroyPending()) GuardedCall([&] { sr->Coast(dt); });
  } else if (phase == FramePhase::Render) {
    AlignCanvases();
  }
}

void UiSystem::AlignCanvases() {
  for (const Ref<Canvas>& c : Object::FindObjectsOfType<Canvas>())
    if (c != nullptr && c->enabled()) c->Align();
}

Ref<Camera> UiSystem::EventCameraOf(const Graphic& graphic) {
  Ref<Canvas> canvas = graphic.canvas();
  // A graphic outside any canvas gets the same empty answer as one whose root canvas has no
  // camera.
  if (canvas == nullptr) return Ref<Camera>();
  return canvas->rootCanvas()->worldCamera;
}

std::vector<Ref<Graphic>> UiSystem::RaycastAll(Vector2 screenPoint) const {
  struct Hit {
    Graphic* graphic;
    std::vector<int> order;  // sorting order, canvas creation, then the sibling path from the canvas down
  };
  std::vector<Hit> hits;
  for (const Ref<Graphic>& ref : Object::FindObjectsOfType<Graphic>()) {
    Graphic* g = ref.Get();
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    auto* rt = dynamic_cast<RectTransform*>(g->Owner()->TransformRaw());
    if (!rt) continue;
    Ref<Canvas> canvas = g->canvas();
    if (canvas == nullptr) continue;
    Ref<Canvas> root = canvas->rootCanvas();
    if (!CanvasGroup::GroupsBlockRaycasts(*rt)) continue;
    if (!RectTransformUtility::RectangleContainsScreenPoint(Ref<RectTransform>(rt), screenPoint, root->worldCamera))
      continue;
    Hit hit{g, {}};
    const Transform* top = root->Owner()->TransformRaw();
    // The walk goes from the graphic up to, but not including, the root, so the keys are pushed in
    // reverse and flipped afterwards. A graphic at child 1 of child 2, under root id 7 with
    // sorting order 0, pushes 1, 2, 7, 0 and ends as 0, 7, 2, 1.
    for (const Transform* t = rt; t && t != top; t = t->ParentRaw()) hit.order.push_back(t->GetSiblingIndex());
    hit.order.push_back(root->GetInstanceID());
    hit.order.push_back(root->sortingOrder);
    std::reverse(hit.order.begin(), hit.order.end());
    hits.push_back(std::move(hit));
  }
  // Vectors compare element by element and a prefix counts as smaller, so 0, 7, 2, 1 comes ahead
  // of its parent's 0, 7, 2: children are hit before the parent they cover.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.order > b.order; });
  std::vector<Ref<Graphic>> out;
  for (const Hit& h : hits) out.emplace_back(h.graphic);
  return out;
}

Ref<Graphic> UiSystem::RaycastTopmost(Vector2 screenPoint) const {
  std::vector<Ref<Graphic>> all = RaycastAll(screenPoint);
  return all.empty() ? Ref<Graphic>() : all.front();
}

void UiSystem::AddEventSystem(EventSystem& system) {
  // Removing first prevents duplicates; adding a system again moves it to the back of the queue.
  RemoveEventSystem(system);
  systems_.emplace_back(&system);
}

void UiSystem::RemoveEventSystem(const EventSystem& system) {
  // Refs that have gone null are swept out in the same pass.
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                [&](const Ref<EventSystem>& r) { return r == nullptr || r.Get() == &system; }),
                 systems_.end());
}

Ref<EventSystem> UiSystem::currentEventSystem() const {
  for (const Ref<EventSystem>& r : systems_)
    if (r != nullptr && !r->IsDestroyPending()) return r;
  return Ref<EventSystem>();
}

}  // namespace engine
