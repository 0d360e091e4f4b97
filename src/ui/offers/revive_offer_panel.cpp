/*
 * Gives the revive offer by letting the chosen ContinueOffer entry make its jump, charged or free,
 * and refuses while another jump is pending.
 */
#include "ui/offers/revive_offer_panel.h"

#include "engine/clr/log.h"
#include "ui/offers/offer_analytics.h"

bool ReviveOfferPanel::Grant(bool paid) {
  const int index = State().offerIndex;
  if (!IsOfferIndex(index) || offers[index] == nullptr) {
    CloseOffer(NoOffer());
    return false;
  }
  engine::Ref<ContinueOffer> entry = offers[index];
  if (paid) {
    if (!entry->CloseAndReviveCharging(price, OfferAnalytics::OfferSpendingTag)) {
      engine::Debug::Log("ReviveOfferPanel: a checkpoint jump is on its way; nothing is bought");
      return false;
    }
  } else if (ContinueOffer::JumpPending()) {
    // The charging call tells of a refusal by its result; this path asks JumpPending itself before
    // CloseAndRevive.
    engine::Debug::Log("ReviveOfferPanel: a checkpoint jump is on its way; the video gives nothing more");
    return false;
  } else {
    entry->CloseAndRevive();
  }
  ReportApplied();
  return true;
}
