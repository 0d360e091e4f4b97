/*
 * Keeps a cursor over a list of buttons and turns a press into a click that runs later, in the
 * input phase. A caller gathers the buttons with ActiveButtons, hands them to SetButtons, moves
 * the cursor, and then calls Press. The cursor is an index into the list, so each new list has to
 * find the old button's place again.
 */
#include "app/menu_driver.h"

#include "app/input_phase.h"

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/object/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// The walk starts at the object's own transform, so a root counts as being under itself.
bool IsUnder(const engine::GameObject& go, const std::vector<engine::Ref<engine::GameObject>>& roots) {
  for (const engine::Transform* t = go.TransformRaw(); t; t = t->ParentRaw())
    for (const auto& root : roots)
      if (root.Get() == t->Owner()) return true;
  return false;
}

}  // namespace

void MenuDriver::SetButtons(std::vector<engine::Ref<engine::Button>> buttons) {
  // Read before the list is replaced, since the old index means nothing in the new list.
  engine::Button* current = cursor_ >= 0 && cursor_ < static_cast<int>(buttons_.size())
                                ? buttons_.at(static_cast<std::size_t>(cursor_)).Get()
                                : nullptr;
  buttons_ = std::move(buttons);
  cursor_ = 0;
  for (std::size_t i = 0; current && i < buttons_.size(); ++i)
    if (buttons_.at(i).Get() == current) cursor_ = static_cast<int>(i);
}

void MenuDriver::Next() {
  if (buttons_.empty()) return;
  cursor_ = (cursor_ + 1) % static_cast<int>(buttons_.size());
}

void MenuDriver::Previous() {
  if (buttons_.empty()) return;
  const int n = static_cast<int>(buttons_.size());
  // Adding n first keeps the remainder from going negative: with 3 buttons, 0 becomes (0 + 3 - 1)
  // % 3 = 2.
  cursor_ = (cursor_ + n - 1) % n;
}

void MenuDriver::Focus(const engine::Ref<engine::Button>& button) {
  for (std::size_t i = 0; button != nullptr && i < buttons_.size(); ++i)
    if (buttons_.at(i).Get() == button.Get()) cursor_ = static_cast<int>(i);
}

bool MenuDriver::Press() {
  if (cursor_ < 0 || cursor_ >= static_cast<int>(buttons_.size())) return false;
  const engine::Ref<engine::Button>& button = buttons_.at(static_cast<std::size_t>(cursor_));
  if (button == nullptr || !engine::Engine::HasCurrent()) return false;
  // The lambda holds its own copy of the Ref, so a SetButtons call before the input phase cannot
  // pull it away.
  RunInInputPhase([button] { Click(button); });
  return true;
}

void MenuDriver::Click(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  // Asked again here, because the click runs later than the test in Press.
  if (!b) return;
  engine::GuardedCall([&] {
    b->Select();
    engine::PointerEventData data;
    data.button = 0;
    b->OnPointerClick(data);
  });
}

std::string MenuDriver::Label(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  if (!b) return "";
  // Every shown text under it, so an offer reads with its price ("Checkpoint 1 150 coins").
  std::string label;
  for (const engine::Ref<engine::Text>& text : b->GetComponentsInChildren<engine::Text>())
    if (!text->text.empty()) label += (label.empty() ? "" : " ") + text->text;
  return label.empty() ? b->gameObject()->name() : label;
}

std::vector<engine::Ref<engine::Button>> MenuDriver::ActiveButtons(
    const std::optional<std::vector<engine::Ref<engine::GameObject>>>& roots) {
  std::vector<engine::Ref<engine::Button>> out;
  for (const auto& button : engine::Object::FindObjectsOfType<engine::Button>()) {
    if (!button->isActiveAndEnabled()) continue;
    // No roots lets each active button through, while an empty list of roots lets none through.
    if (roots && !IsUnder(*button->Owner(), roots.value())) continue;
    out.push_back(button);
  }
  return out;
}

}  // namespace app
