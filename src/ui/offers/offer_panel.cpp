/*
 * Runs the part of an in-level offer that does not depend on what is sold. Show reads the screen's
 * OfferState and sets the icon, buttons and price. Buy then takes the video path, where
 * VideoClosed leads to Apply, or the coin path, which calls Grant(true) directly. Either way the
 * subclass's Grant hands over the goods, and bought_ holds off further presses meanwhile.
 */
#include "ui/offers/offer_panel.h"

#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "services/ads/rewarded_ads_manager.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/offers/offer_analytics.h"

using engine::Ref;

// Both lists must cover the index: with three entries and two icons, index 2 is refused, which
// keeps the icons lookup in Show within range.
bool OfferPanel::IsOfferIndex(int index) const {
  return index >= 0 && index < OfferCount() && index < icons.Count();
}

void OfferPanel::Show() {
  bought_ = false;
  const OfferState& state = State();
  if (!IsOfferIndex(state.offerIndex)) {
    engine::Debug::LogError(GetType().name + ": " + NoOffer() + " to show");
    if (adButton != nullptr) adButton->SetActive(false);
    if (coinButton != nullptr) coinButton->SetActive(false);
    return;
  }
  if (icon != nullptr) icon->sprite = icons[state.offerIndex];
  if (adButton != nullptr) adButton->SetActive(state.adsFlag);
  if (coinButton != nullptr) coinButton->SetActive(!state.adsFlag);
  // Integer division rounds the half price down, so a full price of 75 costs 37. Buy and Grant use
  // this stored price, so the charge matches the number shown.
  price = state.adsFlag ? 0 : FullPrice(state.offerIndex) / 2;
  if (priceText != nullptr) priceText->text = std::to_string(price);
}

void OfferPanel::Buy() {
  if (!OnOwnScreen()) {
    engine::Debug::Log(GetType().name + ": its screen is not current; the press is ignored");
    return;
  }
  if (bought_) {
    engine::Debug::Log(GetType().name + ": already bought; the press is ignored");
    return;
  }
  if (!IsOfferIndex(State().offerIndex)) {
    CloseOffer(NoOffer());
    return;
  }
  if (State().adsFlag) {
    Ref<RewardedAdsManager> ads = RewardedAdsManager::Instance();
    if (ads == nullptr) {
      engine::Debug::LogError(GetType().name + ": no ads manager to show a video");
      return;
    }
    // Set before the video starts, so a second press while it runs does not ask for another one.
    bought_ = true;
    Ref<OfferPanel> self(this);
    ads->ShowForCallback({self, [self] { self->VideoClosed(true); }}, {self, [self] { self->VideoClosed(false); }});
    return;
  }
  if (PlayerProgress::Instance()->Coins() < price) {
    ShakeCoins();
    return;
  }
  // Raised before Grant, so a press arriving while it works is ignored; a grant that fails lowers
  // it and the next press may try again.
  bought_ = true;
  if (!Grant(true)) bought_ = false;
}

// After a watched video bought_ stays set, so Buy starts no second video until the next Show.
void OfferPanel::VideoClosed(bool watched) {
  if (watched) Apply();
  else bought_ = false;
}

bool OfferPanel::OnOwnScreen() const {
  Ref<ScreenNavigator> navigator = ScreenNavigator::Instance();
  return navigator != nullptr && navigator->current == static_cast<int>(Screen());
}

void OfferPanel::CloseOffer(const std::string& why) const {
  engine::Debug::LogError(GetType().name + ": " + why + "; the offer closes");
  if (OnOwnScreen()) ScreenNavigator::Instance()->Back();
}

void OfferPanel::ShakeCoins() {
  if (Ref<CoinShortageShake> shake = CoinShortageShake::Instance(); shake != nullptr) shake->Shake();
}

// Reads the shared state rather than arguments, so it has to run before an opener writes the next
// offer there.
void OfferPanel::ReportApplied() const {
  const OfferState& state = State();
  const std::string index = std::to_string(state.offerIndex);
  if (Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(OfferAnalytics::CoinsSpentCategory, OfferAnalytics::OfferAppliedAction, index, 1);
  AnalyticsValues values;
  values.Set(OfferAnalytics::ItemKey, state.offerIndex);
  values.Set(OfferAnalytics::AdsKey, state.adsFlag);
  Analytics::CustomEvent(OfferAnalytics::OfferAppliedAction, values);
}

void OfferPanel::Describe(engine::TypeBuilder<OfferPanel>& t) {
  t.Field("icons", &OfferPanel::icons)
      .Field("icon", &OfferPanel::icon)
      .Field("adButton", &OfferPanel::adButton)
      .Field("coinButton", &OfferPanel::coinButton)
      .Field("priceText", &OfferPanel::priceText)
      .Field("price", &OfferPanel::price)
      .Method("Show", &OfferPanel::Show)
      .Method("Buy", &OfferPanel::Buy)
      .Method("Apply", &OfferPanel::Apply);
}
