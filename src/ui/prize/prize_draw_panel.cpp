/*
 * Runs a paid prize draw from the charge to the reveal. Draw checks that a prize can be given,
 * takes the coins, sets drawing and starts the PrizeBox; TapBox passes taps on to it. When the box
 * has opened it calls back PickReward, which books and shows the prize, and then FinishDraw. While
 * drawing is set, Draw and Close refuse, so the screen depends on that callback to become free
 * again.
 */
#include "ui/prize/prize_draw_panel.h"

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "progression/collection/costume_variant.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/lottery/reward_lottery.h"
#include "ui/hud/coin_gain_label.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/menu/menu_analytics.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/prize/prize_box.h"
#include "ui/prize/prize_sound.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {

void ScaleButton(const Ref<engine::GameObject>& button, const Vector3& to) {
  if (button != nullptr) tween::Scale(button, to, PrizeDrawPanel::kButtonTime);
}

void ShakeCoins() {
  if (Ref<CoinShortageShake> shake = CoinShortageShake::Instance(); shake != nullptr) shake->Shake();
}

}  // namespace

std::string PrizeDrawPanel::CostumeIdOf(const std::string& itemId) {
  // The costume's own id may hold underscores of its own ("night_owl_variant2" is night_owl's), so the
  // variant marker, not the first underscore, ends it.
  const std::size_t marker = itemId.rfind(CostumeVariant::VariantSuffix);
  // An id without the marker is returned whole, so callers can tell a variant by comparing the
  // result with the id they passed.
  return marker == std::string::npos ? itemId : itemId.substr(0, marker);
}

void PrizeDrawPanel::Awake() {
  instance_ = Ref<PrizeDrawPanel>(this);
  if (priceText != nullptr) priceText->text = std::to_string(GameConstants::prizeDrawPrice);
}

// Returns the screen to its state before a draw. The draw button comes back here and not in
// FinishDraw, so after a draw it stays shrunk until the next Refresh.
void PrizeDrawPanel::Refresh() {
  if (coinPrize != nullptr) coinPrize->Hide();
  if (picker != nullptr) picker->Hide();
  if (Ref<PrizeBox> box = PrizeBox::Instance(); box != nullptr) box->Hide();
  ScaleButton(drawButton, Vector3::one());
}

// An empty text means the draw can go ahead; otherwise the first obstacle found is named.
std::string PrizeDrawPanel::MissingForDraw() {
  if (PrizeBox::Instance() == nullptr) return "there is no prize box to open";
  if (!RewardLottery::Instance()->HasCandidates()) return "the lottery has no prize to give";
  return "";
}

void PrizeDrawPanel::Draw() {
  // The button takes a moment to shrink, and a second press in that time must not pay again.
  if (drawing) return;
  // Checked before anything is charged: a draw that could not pay out a prize costs nothing.
  if (const std::string missing = MissingForDraw(); !missing.empty()) {
    engine::Debug::LogError("PrizeDrawPanel: no draw, " + missing + "; nothing is spent");
    return;
  }
  const engine::Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  const int price = GameConstants::prizeDrawPrice;
  if (progress->Coins() < price) {
    ShakeCoins();
    return;
  }
  // Paid first: a refused payment leaves the screen as it was, its buttons usable.
  if (!progress->SpendCoins(price, SpendingTag)) {
    engine::Debug::LogError("PrizeDrawPanel: the payment of the draw was refused; no draw");
    ShakeCoins();
    return;
  }
  drawing = true;
  PlayPrizeSound(drawClip);
  ScaleButton(drawButton, Vector3::zero());
  ScaleButton(closeButton, Vector3::zero());
  // The + 1 lets kMostTaps itself come up, as the end of the integer range is left out.
  PrizeBox::Instance()->Begin(engine::Random::Range(kFewestTaps, kMostTaps + 1));
  // The balance is read after the payment, so the reported number no longer includes the price.
  ReportDraw(progress->Coins());
}

void PrizeDrawPanel::ReportDraw(int balance) const {
  if (Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr)
    tracker->LogEvent(MenuAnalytics::CoinsSpentCategory, MenuAnalytics::PrizeDrawAction, "", balance);
  AnalyticsValues values;
  values.Set(MenuAnalytics::CoinBalanceKey, balance);
  Analytics::CustomEvent(MenuAnalytics::PrizeDrawAction, values);
}

void PrizeDrawPanel::TapBox() {
  // Without this test, taps with no draw running would count down the box's tapsLeft, which starts
  // at 10, and could open a box nobody paid for.
  if (!drawing) return;
  if (Ref<PrizeBox> box = PrizeBox::Instance(); box != nullptr) box->Tap();
}

void PrizeDrawPanel::Close() {
  if (drawing) {
    engine::Debug::Log("PrizeDrawPanel: a draw is running; the screen stays");
    return;
  }
  if (Ref<ScreenNavigator> navigator = ScreenNavigator::Instance(); navigator != nullptr) navigator->Back();
}

void PrizeDrawPanel::PickReward() {
  // The prize is drawn only now, with the box already open, not when the coins were paid. It may
  // be null, in which case Reveal returns at once.
  currentReward = RewardLottery::Instance()->RandomCandidate();
  engine::Debug::Log("PrizeDrawPanel: the draw won " + (currentReward != nullptr ? currentReward->ToString() : "nothing"));
  engine::Debug::Log("PrizeDrawPanel: revealing the prize");
  Reveal(currentReward);
}

// An item with an id wins over an amount: it is unlocked and the coin part below is not reached.
void PrizeDrawPanel::Reveal(const engine::Ptr<Reward>& reward) {
  if (reward == nullptr) return;
  if (const engine::Ptr<ItemState>& item = reward->Item(); item != nullptr && item->id) {
    if (coinPrize != nullptr) coinPrize->Hide();
    const std::string& id = *item->id;
    const std::string costumeId = CostumeIdOf(id);
    std::string text = id;
    // For night_owl_variant2 the costume is night_owl; the two differ, so the text becomes the
    // prefix plus night_owl. The picker still gets both ids.
    if (costumeId != id) {
      engine::Debug::LogWarning("PrizeDrawPanel: the prize is a colour variant of " + costumeId);
      text = VariantTextPrefix + costumeId;
    }
    if (picker != nullptr) {
      picker->Show();
      picker->Reveal(costumeId, id);
      picker->SetText(text);
    }
    // Stands outside the picker check, so the prize is kept even when there is nothing to show it
    // with. The full id is unlocked, variant marker included.
    PlayerProgress::Instance()->Unlock(id);
    return;
  }
  const int amount = reward->Amount();
  // Besides ending an empty reward, this keeps the division by amount below away from zero.
  if (amount <= 0) return;
  if (picker != nullptr) picker->Hide();
  if (coinPrize != nullptr) {
    coinPrize->Show();
    coinPrize->SetAmount(amount);
  }
  // Credited and saved at once: the coins that clink in over the next moments are only the show.
  PlayerProgress::Instance()->AddCoins(amount);
  if (Ref<CoinGainLabel> label = CoinGainLabel::Instance(); label != nullptr) label->Show(amount);
  // Spreads the calls evenly over kPayoutTime: for 4 coins they come after a quarter, a half,
  // three quarters and all of it. Large amounts queue one call per coin.
  for (int i = 1; i <= amount; ++i)
    Invoke(&PrizeDrawPanel::AddOneCoin, kPayoutTime / static_cast<float>(amount) * static_cast<float>(i));
}

void PrizeDrawPanel::AddOneCoin() {
  const float now = engine::Time::time();
  // Large payouts bring the calls closer together than kCoinSoundGap; those that come too early
  // are dropped, so the clips do not pile up.
  if (now <= lastCoinSoundTime + kCoinSoundGap) return;
  if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr) sound->PlaySound(sound->coinClip);
  lastCoinSoundTime = now;
}

void PrizeDrawPanel::FinishDraw() {
  // Coin sounds queued by Reveal may still be due at this point; they do not hold the screen.
  drawing = false;
  ScaleButton(closeButton, Vector3::one());
}

void PrizeDrawPanel::Describe(engine::TypeBuilder<PrizeDrawPanel>& t) {
  t.Field("coinPrize", &PrizeDrawPanel::coinPrize)
      .Field("picker", &PrizeDrawPanel::picker)
      .Field("drawClip", &PrizeDrawPanel::drawClip)
      .Field("drawButton", &PrizeDrawPanel::drawButton)
      .Field("closeButton", &PrizeDrawPanel::closeButton)
      .Field("priceText", &PrizeDrawPanel::priceText)
      .Field("lastCoinSoundTime", &PrizeDrawPanel::lastCoinSoundTime)
      .Field("drawing", &PrizeDrawPanel::drawing)
      .Method("Refresh", &PrizeDrawPanel::Refresh)
      .Method("Draw", &PrizeDrawPanel::Draw)
      .Method("TapBox", &PrizeDrawPanel::TapBox)
      .Method("Close", &PrizeDrawPanel::Close)
      .Method("AddOneCoin", &PrizeDrawPanel::AddOneCoin)
      .Method("FinishDraw", &PrizeDrawPanel::FinishDraw);
}
