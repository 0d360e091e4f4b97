// The continue and the checkpoint jump in the authored menu scene, over the endless track: what the
// continue screen says, each way its video can end, and the revive offer's coin-paid jumps landing on
// the checkpoints of the track's milestone chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "screen_view.h"
#include "app/menu_driver.h"
#include "app/view_builder.h"
#include "core/constants/preference_key.h"
#include "core/progress/player_progress.h"
#include "engine/persist/player_prefs.h"
#include "engine/scene/content_loader.h"
#include "engine/services/advertisement.h"
#include "engine/services/scripted_ad_provider.h"
#include "entities/noise/noise_emitter.h"
#include "entities/player/player_character.h"
#include "entities/triggers/checkpoint.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_id.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/offers/revive_offer_opener.h"

using namespace engine;

namespace {

// Seconds run after an action before a test reads the screen, so that a screen change under way is
// over.
constexpr float kSettle = 0.6f;

class ContinueScenes : public GameFixture {
 protected:
  Ref<GameSession> session;

  void SetUp() override {
    GameFixture::SetUp();
    ContentLoader::LoadBuild(BRINDLEFOX_SOURCE_DIR "/content");
  }
  // Loads the menu scene with a scripted video provider and starts a run. The provider is set
  // before the scene loads, and the session is fetched only afterwards, because each call loads
  // the scene anew and a session kept from an earlier call would belong to the old one. The mode
  // has to be one that FromMode accepts.
  void Enter(const char* adsMode) {
    Advertisement::SetProvider(std::make_unique<ScriptedAdProvider>(ScriptedAdProvider::FromMode(adsMode).value()));
    LoadSceneNow("menu");
    RunFor(kSettle);
    session = GameSession::Instance();
    session->StartRun();
    RunFor(kSettle);
  }
  static int Screen() { return ScreenNavigator::Instance()->current; }
  static app::ViewModel View() { return screen_view::View(); }
  static std::vector<std::string> MenuLabels() { return screen_view::MenuLabels(); }
  // Clicks the first active button with this label. Reaching the end of the loop means there was
  // no match; FAIL then leaves only this helper, so the calling test goes on with the failure
  // recorded.
  void Press(const std::string& label) {
    for (const auto& button : app::MenuDriver::ActiveButtons(app::ActiveScreenRoots()))
      if (app::MenuDriver::Label(button) == label) {
        app::MenuDriver::Click(button);
        return;
      }
    FAIL() << "no button '" << label << "' on screen " << Screen();
  }
  void CaughtWith(int total) {
    session->AddScore(total);
    session->GameOver();
    RunFor(kSettle);
  }
  // True while exactly one game is stored, so a test that plays several runs has to delete the key
  // before each.
  bool Final() const { return PlayerPrefs::GetInt(PreferenceKey::GamesPlayed, 0) == 1; }
};

TEST_F(ContinueScenes, TheContinueScreenShowsItsCountAndAWatchedVideoContinuesTheRunOnce) {
  Enter("ready");
  const Vector3 caughtAt = PlayerCharacter::Current()->transform()->position();
  CaughtWith(300);
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Continue));
  const app::ViewModel view = View();
  EXPECT_EQ(view.hud, (std::vector<std::string>{"CONTINUE?", "5", "Watch a video to go on from where you were caught"}));
  EXPECT_EQ(MenuLabels(), (std::vector<std::string>{"Watch a video", "No thanks"}));
  // With the settling time in CaughtWith, 1.8 seconds have now passed since the game over (0.6 +
  // 1.2), and the count is expected to have dropped by one.
  RunFor(1.2f);
  EXPECT_EQ(View().hud.at(1), "4");

  Press("Watch a video");
  RunFor(kSettle);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunHud));
  EXPECT_FALSE(session->isOver);
  EXPECT_TRUE(session->hasContinued);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::Current()->transform()->position(), caughtAt));
  EXPECT_EQ(session->Score(), 300);
  Ref<NoiseEmitter> burst = Object::FindObjectOfType<NoiseEmitter>();
  ASSERT_FALSE(burst == nullptr) << "the continue's burst stands at the player";
  EXPECT_EQ(burst->gameObject()->name(), "ContinueBurst(Clone)");
  EXPECT_EQ(burst->range, 20);
  EXPECT_FALSE(log().Contains("no continue effect"));

  // The provider is still in its ready mode, so it is the continue already used, not a missing
  // video, that leads to the results now.
  session->GameOver();
  RunFor(kSettle);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunResults)) << "one continue a run";
}

TEST_F(ContinueScenes, ASkippedOrFailedVideoEndsInTheFinalGameOverWithTheRunStored) {
  for (const char* mode : {"skip", "fail"}) {
    SCOPED_TRACE(mode);
    // Without these deletions the second pass would begin with the first pass's game stored:
    // Final() would hold before its run had ended, and a best score of 300 would prove nothing.
    PlayerPrefs::DeleteKey(PreferenceKey::GamesPlayed);
    PlayerPrefs::DeleteKey(PreferenceKey::BestScore);
    Enter(mode);
    CaughtWith(300);
    ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Continue));
    Press("Watch a video");
    RunFor(kSettle);
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Continue)) << "the count goes on";
    // The 7 seconds are a ceiling; the wait ends as soon as the game is stored.
    ASSERT_TRUE(RunUntil([&] { return Final(); }, 7.0f)) << "the continue screen never ended";
    RunFor(kSettle);
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunResults));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKey::BestScore, -1), 300);
    EXPECT_FALSE(session->hasContinued);
  }
}

TEST_F(ContinueScenes, WithNoVideoReadyTheOfferIsSkipped) {
  Enter("none");
  CaughtWith(300);
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunResults));
  EXPECT_TRUE(Final());
}

TEST_F(ContinueScenes, TheReviveOfferShowsItsPriceAndJumpsToTheMilestoneCheckpoint) {
  Enter("none");
  PlayerProgress::Instance()->AddCoins(1000);
  // Read after the gift of 1000, so the expected charge is relative to whatever the player already
  // had.
  const int coins = PlayerProgress::Instance()->Coins();
  session->AddScore(40);
  ASSERT_TRUE(ReviveOfferOpener::Open(99, 1)) << "wanting checkpoint 2 before its lesson offers checkpoint 1";
  RunFor(kSettle);
  EXPECT_EQ(MenuLabels(), (std::vector<std::string>{"Pay 75 coins", "No thanks"}));
  const std::vector<std::string> hud = View().hud;
  EXPECT_NE(std::find(hud.begin(), hud.end(), "Offer: Checkpoint 1"), hud.end());

  // The list is fetched once so that both clicks below hit the same button, even after the panel
  // has begun to leave. The size check also guarantees that front() exists.
  const auto buttons = app::MenuDriver::ActiveButtons(app::ActiveScreenRoots());
  ASSERT_EQ(buttons.size(), 2u);
  app::MenuDriver::Click(buttons.front());
  // One frame between the clicks lets the first take effect, so the second one tests that an
  // accepted offer cannot be paid again.
  Step();
  app::MenuDriver::Click(buttons.front());  // again while the panel slides away
  // The null test has to come first, since the last condition reads the checkpoint's cell. Landing
  // means that the character is enabled and stands in the checkpoint's row; the column is not
  // compared.
  ASSERT_TRUE(RunUntil(
      [&] {
        return Checkpoint::First() != nullptr && PlayerCharacter::Current()->enabled() &&
               PlayerCharacter::CurrentCell().z == Checkpoint::First()->UpdateCell().z;
      },
      3.0f))
      << "never landed on checkpoint 1";
  RunFor(kSettle);
  // The run had 40 points before the offer, so reading 100 here shows that the score moved with
  // the jump.
  EXPECT_EQ(session->Score(), 100);
  // A second charge would leave the balance at coins - 150.
  EXPECT_EQ(PlayerProgress::Instance()->Coins(), coins - 75) << "charged once, half the entry's price";
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::RunHud));
  EXPECT_FALSE(session->isOver);
  EXPECT_TRUE(PlayerCharacter::Current()->enabled());
  ASSERT_FALSE(Checkpoint::Second() == nullptr) << "the refill reached the second milestone";
}

}  // namespace
