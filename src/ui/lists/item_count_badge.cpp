/*
 * Subscribes the badge to progress changes once and, on each change, looks its counter up by name
 * again and redraws from what it finds. Start draws nothing itself; the badge is filled when
 * Refresh runs.
 */
#include "ui/lists/item_count_badge.h"

namespace {
void ShowIf(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}
}  // namespace

void ItemCountBadge::Start() {
  if (subscribed_) return;
  subscribed_ = true;
  engine::Ref<ItemCountBadge> self(this);
  token_ = PlayerProgress::AddChangedHandler(engine::EventOwner::Of(self), [self] { self->Refresh(); });
}

void ItemCountBadge::OnDestroy() {
  if (subscribed_) PlayerProgress::RemoveChangedHandler(token_);
  subscribed_ = false;
}

void ItemCountBadge::Refresh() {
  counter = PlayerProgress::Instance()->FindCounter(counterName);
  const bool found = counter != nullptr;
  ShowIf(badgeObject, found);
  if (countText != nullptr) countText->text = found ? std::to_string(counter->count) : "";
  // A counter found at 0 still shows its badge and the text 0, but not this object.
  ShowIf(nonZeroObject, found && counter->count > 0);
}
