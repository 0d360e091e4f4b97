// The first run's hints, the offers and the rating prompt in the authored scenes, as the terminal reads
// them: the hand and the message as text, the offers' prices and video choice, the prompt's stars and
// answers, and the address a rating opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "screen_view.h"
#include "app/game_host.h"
#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/loop/application.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "entities/player/player_character.h"
#include "entities/triggers/one_time_flag_trigger.h"
#include "run/session/game_session.h"
#include "services/session/session_tracker.h"
#include "ui/hints/hint_trigger.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/offers/boost_offer_opener.h"

using namespace engine;

namespace {

// Seconds of game time to run after a scene load or a click before the screen is read.
constexpr float kSettle = 0.6f;

class OfferScenes : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
    // The opened addresses are static state of Application, so they are cleared for each test; the
    // rating test compares the whole list.
    Application::ClearOpenedUrls();
  }
  static app::ViewModel View() { return screen_view::View(); }
  static std::vector<std::string> MenuLabels() { return screen_view::MenuLabels(); }
  // True only if a HUD line equals the text in full; a part of a line does not match.
  static bool Says(const std::string& line) {
    const std::vector<std::string> hud = View().hud;
    return std::find(hud.begin(), hud.end(), line) != hud.end();
  }
  // Clicks the first active button whose shown label matches and lets the screen settle. With no
  // match FAIL leaves only this helper, so the calling test carries on with a failure recorded.
  void Press(const std::string& label) {
    for (const auto& button : app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()))
      if (app::MenuDriver::Label(button) == label) {
        app::MenuDriver::Click(button);
        RunFor(kSettle);
        return;
      }
    FAIL() << "no button " << label;
  }
  static int Screen() { return ScreenNavigator::Instance()->current; }
};

// The first-run level's zones in the order the player meets them, entered by the player.
TEST_F(OfferScenes, TheFirstRunsHintsPlayAlongTheLevelAndItsLessonShowsOnce) {
  // The wiped preferences leave the lesson flag unset, so the 1 read at the end comes from this
  // run. The level choice and the tutorial flag must be in place before the scene loads, as they
  // make it open on the first run's start screen.
  PlayerPrefs::DeleteAll();
  GameConstants::chosenLevel = nullptr;
  GameConstants::inTutorial = true;
  LoadSceneNow("game");
  RunFor(kSettle);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::FirstRunStart));
  Ref<Collider> player = PlayerCharacter::Current()->GetComponent<Collider>();
  std::vector<Ref<MonoBehaviour>> zones;
  // Hints and lessons are two component types, gathered under their common base and then sorted by
  // z, because the search order says nothing of their place along the level. The expected texts
  // below follow the same order.
  for (const auto& hint : Object::FindObjectsOfType<HintTrigger>()) zones.push_back(hint);
  for (const auto& lesson : Object::FindObjectsOfType<OneTimeFlagTrigger>()) zones.push_back(lesson);
  std::sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) {
    return a->transform()->position().z < b->transform()->position().z;
  });
  // Stops here on any other count, since the loop uses one index for both the zones and the five
  // expected texts.
  ASSERT_EQ(zones.size(), 5u);

  struct Seen {
    const char* hand;
    const char* message;
  };
  // A null hand means that the hand line is not checked for that zone; it does not assert that no
  // hand is shown.
  const Seen seen[] = {{"Hand: tap", "Tap to step forward"},
                       {"Hand: swipe right, then left", "Swipe left or right to change lanes"},
                       {nullptr, "(!) Stay out of the cells a guard is watching"},
                       {nullptr, "(!) Stay out of the cells a guard is watching"},
                       {"Hand: hold", "Hold to charge, then let go"}};
  for (std::size_t i = 0; i < zones.size(); ++i) {
    SCOPED_TRACE("zone " + std::to_string(i) + " at z " + std::to_string(zones[i]->transform()->position().z));
    // The trigger is called by hand with the player's collider, so the player need not walk there
    // and each zone is entered exactly once.
    zones[i]->OnTriggerEnter(player);
    RunFor(0.3f);
    if (seen[i].hand != nullptr) {
      EXPECT_TRUE(Says(seen[i].hand));
    }
    EXPECT_TRUE(Says(seen[i].message));
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::LessonFlag(0), 0), 1) << "the lesson is remembered";
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::FirstRunStart));
}

TEST_F(OfferScenes, TheBoostOfferNamesItsPowerUpAndPriceOrAVideo) {
  std::string error;
  ASSERT_TRUE(app::GameHost::ChooseLevel("meadow_2", error)) << error;
  // The same offer is opened twice, and only the provider's readiness differs: without a video the
  // first choice is to pay 50 coins, with one it is to watch.
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "a video ready" : "no video");
    auto ads = std::make_unique<ScriptedAdProvider>();
    // Readiness has to be set before the provider is moved away, as `ads` is empty afterwards.
    ads->ready = video;
    Advertisement::SetProvider(std::move(ads));
    LoadSceneNow("game");
    RunFor(kSettle);
    // The run is started first, so that declining the offer has the run HUD to go back to.
    GameSession::Instance()->StartRun();
    RunFor(kSettle);
    ASSERT_TRUE(BoostOfferOpener::Open(10, 2));
    RunFor(kSettle);
    EXPECT_EQ(MenuLabels(), (std::vector<std::string>{video ? "Watch a video" : "Pay 50 coins", "No thanks"}));
    EXPECT_TRUE(Says("Offer: Spawn"));
    Press("No thanks");
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunHud));
  }
}

TEST_F(OfferScenes, TheRatingPromptShowsItsStarsAndTheStoreAddressAHighRatingOpens) {
  GameConstants::inTutorial = false;
  // With three launches and six games played, the menu is expected to open on the rating prompt
  // instead of the main screen.
  PlayerPrefs::SetInt(PreferenceKey::LaunchCount, 3);
  PlayerPrefs::SetInt(PreferenceKey::GamesPlayed, 6);
  // The launch scene's tracker, kept across scene loads.
  Ref<SessionTracker> tracker = GameObject::Create("Session")->AddComponent<SessionTracker>();
  // This has to come before the menu loads, or the load would take the tracker's object with it;
  // the last check still reads the tracker.
  Object::DontDestroyOnLoad(Ref<Object>(tracker->gameObject()));
  LoadSceneNow("menu");
  RunFor(kSettle * 2);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Rating));
  EXPECT_EQ(MenuLabels(), (std::vector<std::string>{"* 1 star", "** 2 stars", "*** 3 stars", "**** 4 stars",
                                                    "***** 5 stars", "Later", "Never ask again"}));
  Press("***** 5 stars");
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
  // Comparing the whole list also proves that the rating opened one address and opened it once.
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"store://brindlefox/review"}));
  EXPECT_EQ(View().notice, "Open in a browser: store://brindlefox/review");
  EXPECT_TRUE(tracker->RatingDismissed());
}

}  // namespace
