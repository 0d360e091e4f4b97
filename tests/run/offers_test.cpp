// The power-up purchase and the boost and revive offers in a live run: the prices shown, who pays how
// much and when, what lands in the slot or where the player lands, and the guards around a purchase (one
// charge per showing, only on the offer's own screen, nothing spent for nothing).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/persist/player_prefs.h"
#include "engine/physics/box_collider.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/triggers/checkpoint.h"
#include "entities/triggers/random_child_activator.h"
#include "session_scene.h"
#include "ui/hud/coin_shortage_shake.h"
#include "ui/offers/boost_offer_opener.h"
#include "ui/offers/boost_offer_panel.h"
#include "ui/offers/power_up_purchase_button.h"
#include "ui/offers/revive_offer_opener.h"
#include "ui/offers/revive_offer_panel.h"
#include "world/tags.h"

using namespace engine;

namespace {

// Only the z is compared after the jump, and 900 lies far down the track.
const Vector3 kFirstAt(0, 9, 900);

// Passing false keeps the child's local transform, so it sits relative to its new parent.
Ref<GameObject> Child(const Ref<GameObject>& parent, const std::string& name) {
  Ref<GameObject> go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Runs purchases against a live run with 1000 coins, a scripted video provider and panels built in
// code. Tests open an offer from the run HUD, press Buy and check the balance, the slot and the
// screen.
class OffersTest : public SessionScene {
 protected:
  Ref<PowerUpSlot> slot;
  Ref<BoostOfferPanel> boost;
  Ref<ReviveOfferPanel> revive;
  // Not owned: the provider belongs to Advertisement once SetUp hands it over, and this pointer is
  // kept only to script its results.
  ScriptedAdProvider* videos = nullptr;
  // One entry per PowerUpBought event, the kind's name and the price paid, as in "TimeSlow 120".
  std::vector<std::string> bought;

  void SetUp() override {
    SessionScene::SetUp();
    auto provider = std::make_unique<ScriptedAdProvider>();
    // Taken before the move, which leaves the unique_ptr empty.
    videos = provider.get();
    Advertisement::SetProvider(std::move(provider));
    SoundManager::Instance()->powerUpClip = Clip("Audio/powerup");
    SoundManager::Instance()->reviveClip = Clip("Audio/revive");
    SoundManager::Instance()->interfaceClip = Clip("Audio/interface");
    effects->warpEffect = GameObject::Create("Warp")->AddComponent<ParticleSystem>();
    effects->returnEffect = GameObject::Create("Return")->AddComponent<ParticleSystem>();
    effects->burstEffect = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    GameObject::Create("CoinDisplay")->AddComponent<CoinShortageShake>();
    slot = GameObject::Create("Slot")->AddComponent<PowerUpSlot>();
    GameObject::Create("Openers")->AddComponent<BoostOfferOpener>()->gameObject()->AddComponent<ReviveOfferOpener>();
    boost = OnPanel<BoostOfferPanel>(ScreenId::BoostOffer);
    // Tests address these by index: 0 costs 150, 1 is the Clone at 75, 2 has a type with no
    // power-up behind it, and 3 is the TimeSlow at 150. The first index outside the list is 4.
    for (auto [type, price] : {std::pair{0, 150}, {1, 75}, {7, 100}, {4, 150}}) boost->offers.Add(Entry(type, price));
    revive = OnPanel<ReviveOfferPanel>(ScreenId::ReviveOffer);
    // The first argument is the checkpoint to jump to, so offer 0 leads to checkpoint 1 and offer
    // 1 to checkpoint 2.
    revive->offers.Add(Jump(1, 150));
    revive->offers.Add(Jump(2, 300));
    for (const auto& panel : {Ref<OfferPanel>(boost), Ref<OfferPanel>(revive)})
      for (const char* sprite : {"a", "b", "c", "d"}) panel->icons.Add(sprite);
    SetCoins(1000);
    EventBus::Instance()->AddListener(GameEventId::PowerUpBought, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
      bought.push_back(PowerUpTrigger::KindName(static_cast<int>(e.GetParam<PowerUpKind>(EventKeys::PowerUpType))) + " " +
                       std::to_string(e.GetParam<int>(EventKeys::Price)));
    }));
    RunWithTotal(40);
    // Offers open from a settled run HUD, which is also the screen they go back to.
    SettleScreens();
  }

  // An offer panel laid out as authored: the icon, the two buy buttons and the price on the screen's
  // panel. It wakes as a scene's does, before the navigator parks its panel.
  template <class T>
  Ref<T> OnPanel(ScreenId screen) {
    Ref<GameObject> root = navigator->panels[static_cast<int>(screen)]->gameObject();
    root->SetActive(true);
    Ref<T> panel = root->AddComponent<T>();
    root->SetActive(false);
    panel->icon = Child(root, "Icon")->AddComponent<Image>();
    panel->adButton = Child(root, "Video");
    Ref<GameObject> pay = Child(root, "Pay");
    panel->coinButton = pay;
    // The price sits under the coin button and so is hidden with it when a video pays.
    panel->priceText = Child(pay, "Price")->AddComponent<Text>();
    return panel;
  }
  static Ref<PowerUpPurchaseButton> Entry(int type, int price) {
    Ref<PowerUpPurchaseButton> entry = GameObject::Create("Entry")->AddComponent<PowerUpPurchaseButton>();
    entry->powerUpType = type;
    entry->price = price;
    return entry;
  }
  static Ref<ContinueOffer> Jump(int kind, int price) {
    Ref<ContinueOffer> entry = GameObject::Create("Jump")->AddComponent<ContinueOffer>();
    entry->kind = static_cast<TierKind>(kind);
    entry->price = price;
    return entry;
  }
  // Reaches the exact balance through the normal add and spend calls by paying the difference:
  // from 1000 down to 37 it spends 963. An equal balance needs no call.
  static void SetCoins(int coins) {
    const int have = PlayerProgress::Instance()->Coins();
    if (coins > have) PlayerProgress::Instance()->AddCoins(coins - have);
    else if (coins < have) PlayerProgress::Instance()->SpendCoins(have - coins, "test");
  }
  static int Coins() { return PlayerProgress::Instance()->Coins(); }
  void ShowBoost(int index, bool ads) {
    // The offer must be in place before Show, because the panel fills in its price, icon and
    // buttons as it opens.
    BoostOfferPanel::Offer() = {ads, index};
    navigator->Show(ScreenId::BoostOffer);
  }
  void ShowRevive(int index, bool ads) {
    ReviveOfferPanel::Offer() = {ads, index};
    navigator->Show(ScreenId::ReviveOffer);
  }
  // An empty slot gives -1, which no kind uses, since kinds count from 0.
  int Held() const { return slot->held != nullptr ? slot->held->Kind() : -1; }
  // The boost-offer trigger of a level: its zone, and the prize it reveals once a boost is bought.
  Ref<RandomChildActivator> BoostTrigger() {
    Ref<GameObject> parent = GameObject::Create("BoostOffer");
    Child(parent, RandomChildActivator::RevealedChild);
    Ref<GameObject> zone = Child(parent, "Trigger");
    return zone->AddComponent<RandomChildActivator>();
  }
  static Ref<Collider> Body(const std::string& tag) {
    Ref<GameObject> go = GameObject::Create("Body");
    go->set_tag(tag);
    return go->AddComponent<BoxCollider>();
  }
};

struct PriceCase {
  int index;
  bool ads;
  const char* shown;
};

TEST_F(OffersTest, TheOfferShowsHalfTheEntrysPriceOrAVideoForNothing) {
  // Half the price is a whole-number division: 150 gives 75, and 75 gives 37 with the remainder
  // dropped. With a video the text reads 0.
  const PriceCase cases[] = {{0, false, "75"}, {1, false, "37"}, {0, true, "0"}};
  for (const PriceCase& c : cases) {
    SCOPED_TRACE("offer " + std::to_string(c.index) + (c.ads ? " with a video" : " for coins"));
    ShowBoost(c.index, c.ads);
    EXPECT_EQ(boost->priceText->text, c.shown);
    EXPECT_EQ(boost->icon->sprite, boost->icons[c.index]);
    EXPECT_EQ(boost->adButton->activeSelf(), c.ads);
    EXPECT_EQ(boost->coinButton->activeSelf(), !c.ads);
    // Going back needs a settled screen, and the next case needs to start from the HUD again.
    SettleScreens();
    navigator->Back();
    SettleScreens();
  }
}

TEST_F(OffersTest, CoinsBuyTheBoostOnceAndHandItToTheSlot) {
  Ref<RandomChildActivator> trigger = BoostTrigger();
  // Numbers set by hand before the first contact are kept, which lets the test choose the offer
  // and avoid the random draw.
  trigger->offerCount = 99;  // no video
  trigger->offerValue = 1;   // the entry worth 75, for 37
  trigger->OnTriggerEnter(Body(Tags::Player));
  ASSERT_EQ(navigator->current, static_cast<int>(ScreenId::BoostOffer));
  ASSERT_EQ(RandomChildActivator::Pending(), trigger);
  SettleScreens();
  // Exactly the price, so the purchase also proves that an equal balance is enough.
  SetCoins(37);
  Ref<GameObject> prize = trigger->transform()->parent()->Find(RandomChildActivator::RevealedChild)->gameObject();

  boost->Buy();
  boost->Buy();  // a double tap while the panel slides away
  EXPECT_EQ(Coins(), 0) << "bought at exactly the balance, once";
  EXPECT_EQ(Held(), static_cast<int>(PowerUpKind::Clone));
  EXPECT_EQ(slot->held->amount, 12);
  EXPECT_EQ(OneShots("Audio/powerup"), 1);
  EXPECT_TRUE(trigger->used);
  EXPECT_FALSE(prize->activeSelf()) << "the trigger's prize is revealed";
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  // Makes the offer affordable again, so the next press can only be turned down because the panel
  // is no longer on screen.
  SetCoins(100);
  boost->Buy();  // a tap once the screen has changed
  EXPECT_EQ(Coins(), 100);

  trigger->OnTriggerEnter(Body(Tags::Player));
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud)) << "a used trigger opens nothing";
}

TEST_F(OffersTest, AnEntryWithoutAPowerUpOrAnIndexOutsideTheListsSpendsNothingAndCloses) {
  // Half of 100 is easily affordable, so the coins stay untouched only because no power-up can be
  // made for the type.
  ShowBoost(2, false);  // authored with type 7
  SettleScreens();
  boost->Buy();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Held(), -1);
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));

  // Index 9 lies outside both the offers and the icons: the panel opens with neither button, and a
  // press just closes it.
  ShowBoost(9, false);
  EXPECT_FALSE(boost->adButton->activeSelf());
  EXPECT_FALSE(boost->coinButton->activeSelf());
  SettleScreens();
  boost->Buy();
  EXPECT_EQ(Coins(), 1000);
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud)) << "the offer closes";

  EXPECT_FALSE(BoostOfferOpener::Open(0, 4)) << "the opener refuses an offer the panel does not author";
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
}

TEST_F(OffersTest, TooFewCoinsShakeTheDisplayAndChangeNothing) {
  ShowBoost(0, false);
  SettleScreens();
  // One coin short of the price of 75. The offer stays open so that the player can still go back
  // or try again.
  SetCoins(74);
  boost->Buy();
  EXPECT_EQ(Coins(), 74);
  EXPECT_EQ(Held(), -1);
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::BoostOffer));
  EXPECT_GE(OneShots("Audio/interface"), 1) << "the coin display's shake plays the interface clip";
}

TEST_F(OffersTest, AVideoPaysOnlyWhenWatchedToTheEnd) {
  videos->ready = true;
  videos->outcome = ShowResult::Skipped;
  ShowBoost(3, true);
  SettleScreens();
  boost->Buy();
  Step();  // the video's result comes on the next frame
  EXPECT_EQ(Held(), -1) << "a skipped video gives nothing";
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::BoostOffer)) << "and the offer stays";

  videos->outcome = ShowResult::Finished;
  boost->Buy();
  // The result arrives on the next frame, so this tap falls while the video is pending. The
  // provider therefore counts two showings in all, the skipped one and the finished one.
  boost->Buy();  // a second tap while the video plays
  Step();
  EXPECT_EQ(Held(), static_cast<int>(PowerUpKind::TimeSlow));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(videos->shown.size(), 2u);
}

TEST_F(OffersTest, PressesCountOnlyOnTheOffersOwnScreen) {
  ShowBoost(0, false);
  SettleScreens();
  navigator->Back();
  SettleScreens();
  // The boost offer is still set and 1000 coins would cover it, so only the check of the current
  // screen keeps this press from buying.
  boost->Buy();
  revive->Buy();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Held(), -1);
}

struct RollCase {
  int roll;
  bool ready;
  bool video;
};

TEST_F(OffersTest, ARollBelowSeventyFiveLetsAReadyVideoPay) {
  // 74 is the last roll that lets a video pay and 75 the first that does not. With no video ready
  // even a roll of 0 falls back to coins.
  const RollCase cases[] = {{74, true, true}, {75, true, false}, {0, false, false}};
  for (const RollCase& c : cases) {
    SCOPED_TRACE("roll " + std::to_string(c.roll) + (c.ready ? ", a video ready" : ", none ready"));
    videos->ready = c.ready;
    ASSERT_TRUE(BoostOfferOpener::Open(c.roll, 0));
    EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::BoostOffer));
    EXPECT_EQ(BoostOfferPanel::Offer().adsFlag, c.video);
    EXPECT_EQ(boost->adButton->activeSelf(), c.video);
    SettleScreens();
    navigator->Back();
    SettleScreens();
  }
}

// Lesson flags 2 and 3 as stored, the offer index asked for, and the index that must be shown.
struct CapCase {
  int flag2;
  int flag3;
  int wanted;
  int shown;
};

TEST_F(OffersTest, TheReviveOfferIsCappedByTheCheckpointLessonsSeen) {
  // A third entry puts index 2 inside the list, so the result is limited by the lessons and not by
  // the number of offers.
  revive->offers.Add(Jump(2, 400));
  // With one of the two lessons seen the highest index is 1, so a wish for 2 becomes 1. With both
  // seen 2 is allowed, and a wish for 0 stays at 0: the cap lowers an index and does not raise it.
  const CapCase cases[] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 2, 1}, {1, 1, 2, 2}, {1, 1, 0, 0}};
  for (const CapCase& c : cases) {
    SCOPED_TRACE("lessons " + std::to_string(c.flag2) + std::to_string(c.flag3) + ", wanted " + std::to_string(c.wanted));
    PlayerPrefs::SetInt(PreferenceKey::LessonFlag(2), c.flag2);
    PlayerPrefs::SetInt(PreferenceKey::LessonFlag(3), c.flag3);
    // A roll of 99 rules out a video, which leaves the index as the point of the check.
    ASSERT_TRUE(ReviveOfferOpener::Open(99, c.wanted));
    EXPECT_EQ(ReviveOfferPanel::Offer().offerIndex, c.shown);
    SettleScreens();
    navigator->Back();
    SettleScreens();
  }
}

// The parameter is the means of payment: true for a video, false for coins.
class ReviveOffersTest : public OffersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviveOffersTest, TheReviveJumpsToTheEntrysCheckpointAfterTheSlideAndHalfASecond) {
  const bool byVideo = GetParam();
  engine().BeginBuild();
  Ref<GameObject> mark = GameObject::Create("Checkpoint1");
  mark->transform()->set_position(kFirstAt);
  // Matches the kind of the first revive entry, which is how the jump finds this mark.
  mark->AddComponent<Checkpoint>()->checkpointSlot = 1;
  engine().EndBuild();
  videos->ready = byVideo;
  ShowRevive(0, byVideo);
  EXPECT_EQ(revive->priceText->text, byVideo ? "0" : "75");
  SettleScreens();

  revive->Buy();
  revive->Buy();
  // A video's result needs this frame. The slide back comes after it, and the half second before
  // the jump counts from there.
  Step();
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  EXPECT_EQ(Coins(), byVideo ? 1000 : 925) << "charged once, half the entry's 150";
  RunFor(0.5f);
  EXPECT_EQ(player->transform()->position().z, kFirstAt.z);
  // The run takes on the total that belongs to the checkpoint in place of the 40 it started with.
  EXPECT_EQ(session->Score(), ContinueOffer::CheckpointTotal(1));
  EXPECT_TRUE(player->enabled());
}

TEST_P(ReviveOffersTest, AJumpWithNowhereToLandCostsNothing) {
  const bool byVideo = GetParam();
  videos->ready = byVideo;
  ShowRevive(1, byVideo);  // checkpoint 2, which this track lacks
  SettleScreens();
  revive->Buy();
  Step();
  SettleScreens();
  RunFor(0.5f);
  // The coins would cover half of 300, so the balance is whole only because the missing checkpoint
  // is noticed. The player must stay enabled too, or the run could not go on.
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(player->enabled());
}

INSTANTIATE_TEST_SUITE_P(Payment, ReviveOffersTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Video" : "Coins"; });

// Tests the plain purchase button, which charges its full price, unlike the offer panels with
// their half price.
class PurchaseButtonTest : public OffersTest {
 protected:
  Ref<PowerUpPurchaseButton> button;

  // A buy button on the pause screen, reached from the run HUD.
  void SetUp() override {
    OffersTest::SetUp();
    button = Child(navigator->panels[static_cast<int>(ScreenId::Pause)]->gameObject(), "Buy")->AddComponent<PowerUpPurchaseButton>();
    button->priceText = Child(button->gameObject(), "Price")->AddComponent<Text>();
    button->price = 120;
    // The price is set before this frame, so that the button's text can show it by the time the
    // screen opens.
    Step();
    navigator->Show(ScreenId::Pause);
    SettleScreens();
  }
};

TEST_F(PurchaseButtonTest, ABuySpendsOnceReplacesTheHeldPowerUpAndGoesBack) {
  EXPECT_EQ(button->priceText->text, "120");
  // Fills the slot with another kind first, so the purchase has to replace a power-up and not just
  // fill a gap.
  slot->SetPowerUp(GameObject::Create("Held")->AddComponent<InvisibilityPowerUp>());
  button->powerUpType = static_cast<int>(PowerUpKind::TimeSlow);
  button->Buy();
  button->Buy();  // a second tap during the slide back
  // 1000 - 120 = 880; a second charge would leave 760.
  EXPECT_EQ(Coins(), 880);
  EXPECT_EQ(Held(), static_cast<int>(PowerUpKind::TimeSlow));
  EXPECT_EQ(slot->held->amount, 12);
  EXPECT_EQ(bought, (std::vector<std::string>{"TimeSlow 120"}));
  SettleScreens();
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::RunHud));
  button->Buy();  // a tap once the screen has changed
  EXPECT_EQ(Coins(), 880);
}

TEST_F(PurchaseButtonTest, AnUnknownTypeSpendsNothing) {
  slot->SetPowerUp(GameObject::Create("Held")->AddComponent<InvisibilityPowerUp>());
  // No power-up goes with type 5. Unlike the boost panel, which closes on such an entry, this
  // button leaves the pause screen open and the held power-up in place, and raises no event.
  button->powerUpType = 5;
  button->Buy();
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Held(), static_cast<int>(PowerUpKind::Invisibility));
  EXPECT_EQ(navigator->current, static_cast<int>(ScreenId::Pause));
  EXPECT_TRUE(bought.empty());
}

}  // namespace
