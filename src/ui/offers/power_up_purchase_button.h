#pragma once
// One buy button for a power-up: pays its price in coins, puts a new power-up of its type in the slot and
// goes back one screen. A press counts only while the button is on the current screen, so a second tap
// during the slide back, or any tap once the screen has changed, buys nothing more; an unknown type or a
// missing slot spends nothing.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class PowerUpPurchaseButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(PowerUpPurchaseButton, engine::MonoBehaviour)

 public:
  engine::Ref<engine::Text> priceText;
  // PowerUpKind 0..4.
  int powerUpType = 0;
  int price = 0;

  void Start() override;
  void Buy();

  static void Describe(engine::TypeBuilder<PowerUpPurchaseButton>& t) {
    t.Field("priceText", &PowerUpPurchaseButton::priceText)
        .Field("powerUpType", &PowerUpPurchaseButton::powerUpType)
        .Field("price", &PowerUpPurchaseButton::price)
        .Method("Buy", &PowerUpPurchaseButton::Buy);
  }

 private:
  bool OnCurrentScreen() const;
  void Report() const;
};
