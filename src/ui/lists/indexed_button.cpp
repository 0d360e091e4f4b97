#include "ui/lists/indexed_button.h"

#include "engine/clr/log.h"

void IndexedButton::Setup(int newIndex, bool isUnlocked, std::function<void(int)> pick, engine::Color tint) {
  index = newIndex;
  unlocked = isUnlocked;
  onPick = std::move(pick);
  color = tint;
  Apply();
}

void IndexedButton::Apply() {
  if (button != nullptr) {
    // One listener at a time: the earlier one would pick again, or pick for a button locked since.
    button->onClick.RemoveAllListeners();
    if (unlocked) {
      engine::Ref<IndexedButton> self(this);
      button->onClick.AddListener([self] {
        if (self != nullptr) self->OnClick();
      });
    } else {
      button->onClick.AddListener(&IndexedButton::OnLockedClick);
    }
  }
  if (tintTarget != nullptr) tintTarget->color = color;
}

void IndexedButton::OnClick() {
  if (onPick) onPick(index);
}

void IndexedButton::OnLockedClick() { engine::Debug::LogWarning(LockedWarning); }
