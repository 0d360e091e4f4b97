/*
 * Turns a roll and an offer index into an opened boost offer, leaving state and screen to
 * OpenOffer.
 */
#include "ui/offers/boost_offer_opener.h"

#include "core/constants/game_constants.h"
#include "ui/offers/boost_offer_panel.h"
#include "ui/offers/offer_opening.h"

bool BoostOfferOpener::Open(int roll, int offerIndex) {
  return offer_opening::OpenOffer<BoostOfferPanel>(
      ScreenId::BoostOffer, offer_opening::VideoMayPay(roll, GameConstants::boostOfferLimit), offerIndex);
}
