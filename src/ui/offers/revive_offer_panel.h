#pragma once
// The revive offer (screen 13): one jump to a checkpoint at half its price, or for a watched video. The
// jump is its entry's, a checkpoint jump of the continue offers.
#include "engine/clr/collections.h"
#include "ui/continue/continue_offer.h"
#include "ui/offers/offer_panel.h"

class ReviveOfferPanel : public OfferPanel {
  ENGINE_OBJECT(ReviveOfferPanel, OfferPanel)

 public:
  // The entries: each gives a checkpoint kind and its full price.
  engine::List<engine::Ref<ContinueOffer>> offers;

  static engine::Ref<ReviveOfferPanel> Instance() { return instance_; }
  static OfferState& Offer() { return state_; }

  void Awake() override { instance_ = engine::Ref<ReviveOfferPanel>(this); }

  static void Describe(engine::TypeBuilder<ReviveOfferPanel>& t) { t.Field("offers", &ReviveOfferPanel::offers); }

 protected:
  OfferState& State() const override { return state_; }
  ScreenId Screen() const override { return ScreenId::ReviveOffer; }
  int OfferCount() const override { return offers.Count(); }
  int FullPrice(int index) const override { return offers[index] != nullptr ? offers[index]->price : 0; }
  bool Grant(bool paid) override;

 private:
  inline static engine::Ref<ReviveOfferPanel> instance_;
  inline static OfferState state_;
};
