#pragma once
// The boost offer (screen 11): one power-up at half its price, or for a watched video, handed to the
// power-up slot; the offer trigger that opened it is used up.
#include "engine/clr/collections.h"
#include "ui/offers/offer_panel.h"
#include "ui/offers/power_up_purchase_button.h"

class BoostOfferPanel : public OfferPanel {
  ENGINE_OBJECT(BoostOfferPanel, OfferPanel)

 public:
  // The entries: each gives a power-up type and its full price.
  engine::List<engine::Ref<PowerUpPurchaseButton>> offers;

  static engine::Ref<BoostOfferPanel> Instance() { return instance_; }
  static OfferState& Offer() { return state_; }

  void Awake() override { instance_ = engine::Ref<BoostOfferPanel>(this); }

  static void Describe(engine::TypeBuilder<BoostOfferPanel>& t) { t.Field("offers", &BoostOfferPanel::offers); }

 protected:
  OfferState& State() const override { return state_; }
  ScreenId Screen() const override { return ScreenId::BoostOffer; }
  int OfferCount() const override { return offers.Count(); }
  int FullPrice(int index) const override { return offers[index] != nullptr ? offers[index]->price : 0; }
  bool Grant(bool paid) override;

 private:
  inline static engine::Ref<BoostOfferPanel> instance_;
  inline static OfferState state_;
};
