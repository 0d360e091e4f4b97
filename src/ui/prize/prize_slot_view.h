#pragma once
// Shows the coin amount a prize draw won.
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class PrizeSlotView : public engine::MonoBehaviour {
  ENGINE_OBJECT(PrizeSlotView, engine::MonoBehaviour)

 public:
  engine::Ref<engine::GameObject> slotObject;
  engine::Ref<engine::Text> amountText;

  void Awake() override { slotObject = engine::Ref<engine::GameObject>(gameObject()); }
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  void SetAmount(int amount) {
    if (amountText != nullptr) amountText->text = std::to_string(amount);
  }

  static void Describe(engine::TypeBuilder<PrizeSlotView>& t) {
    t.Field("amountText", &PrizeSlotView::amountText).Method("Show", &PrizeSlotView::Show).Method("Hide", &PrizeSlotView::Hide);
  }

 private:
  void SetShown(bool shown) {
    // A view that has not woken yet still has its own object to switch.
    engine::GameObject* target = slotObject != nullptr ? slotObject.Get() : gameObject().Get();
    target->SetActive(shown);
  }
};
