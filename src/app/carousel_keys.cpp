#include "app/carousel_keys.h"

#include "app/view_builder.h"
#include "engine/object/object.h"

namespace app {
namespace {

// Past the half, so a carousel snapping to its nearest stop also leaves the one it stood on.
constexpr float kDragStops = 0.6f;

bool IsUnderActiveScreen(const engine::GameObject& go) {
  const auto roots = ActiveScreenRoots();
  if (!roots) return false;
  for (const engine::Transform* t = go.TransformRaw(); t; t = t->ParentRaw())
    for (const auto& root : roots.value())
      if (root.Get() == t->Owner()) return true;
  return false;
}

}  // namespace

engine::Ref<ItemCarousel> ActiveCarousel() {
  for (const auto& carousel : engine::Object::FindObjectsOfType<ItemCarousel>())
    if (carousel->isActiveAndEnabled() && IsUnderActiveScreen(*carousel->Owner())) return carousel;
  return {};
}

void StepCarousel(int direction) {
  const engine::Ref<ItemCarousel> carousel = ActiveCarousel();
  if (carousel == nullptr || carousel->scroll == nullptr) return;
  const int stops = carousel->StopCount();
  if (stops < 2) return;
  const engine::Ref<engine::ScrollRect> scroll = carousel->scroll;
  const float step = 1.0f / static_cast<float>(stops - 1);
  scroll->set_horizontalNormalizedPosition(scroll->horizontalNormalizedPosition() +
                                           static_cast<float>(direction) * kDragStops * step);
  // Content moving right (a positive velocity) snaps back; a standstill snaps on. Both below the release
  // speed, so the release snaps at once.
  scroll->set_velocity({direction < 0 ? carousel->releaseSpeed * 0.5f : 0.0f, 0.0f});
  carousel->OnRelease();
}

engine::Ref<engine::Button> SelectedSlotButton(const engine::Ref<ItemCarousel>& carousel) {
  const engine::Ref<TransformOscillator> slot = carousel->Selected();
  if (slot == nullptr) return {};
  return slot->GetComponent<engine::Button>();
}

}  // namespace app
