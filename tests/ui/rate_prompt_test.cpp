// The rating prompt over the start screen: which page each rating opens (through the checked link call),
// and which answers keep the prompt away for good or only until the next launch.
#include "ui/rating/rate_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "engine/loop/application.h"
#include "engine/persist/player_prefs.h"
#include "services/session/session_tracker.h"
#include "ui/navigator/screen_navigator.h"

using namespace engine;

namespace {

// Launch replaces the navigator, the tracker and the prompt, so a test must go through these
// fields again after each launch and not hold on to the old objects.
class RatePromptTest : public GameFixture {
 protected:
  Ref<ScreenNavigator> navigator;
  Ref<SessionTracker> tracker;
  Ref<RatePrompt> prompt;

  void SetUp() override {
    GameFixture::SetUp();
    // The tutorial would take the place of the prompt, so it is switched off.
    GameConstants::inTutorial = false;
    Application::ClearOpenedUrls();
    // Enough stored launches and games for the prompt to be due, so the launch in SetUp ends on
    // the rating screen.
    PlayerPrefs::SetInt(PreferenceKey::LaunchCount, 3);
    PlayerPrefs::SetInt(PreferenceKey::GamesPlayed, 6);
    Launch();
  }
  // A launch: a fresh tracker and menu; the navigator's start decides on the prompt.
  void Launch() {
    // The first launch has nothing to remove. Later ones destroy the old pair and run a frame
    // before creating the new, so that the two do not stand side by side.
    if (navigator != nullptr) Object::Destroy(Ref<Object>(navigator->gameObject()));
    if (tracker != nullptr) Object::Destroy(Ref<Object>(tracker->gameObject()));
    Step();
    tracker = GameObject::Create("Session")->AddComponent<SessionTracker>();
    navigator = GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    // Set before the frame that runs the navigator's start, as that start already slides a screen
    // in.
    navigator->slideTime = 0.5f;
    for (int i = 0; i < 16; ++i) {
      Ref<ScreenPanel> panel = GameObject::Create("Panel" + std::to_string(i))->AddComponent<ScreenPanel>();
      navigator->panels.Add(panel);
      // The prompt sits on the object of the rating panel, so it belongs to the screen the
      // navigator shows under that id.
      if (i == static_cast<int>(ScreenId::Rating)) prompt = panel->gameObject()->AddComponent<RatePrompt>();
    }
    Step();
    Settle();
  }
  void Settle() { RunFor(navigator->slideTime + 0.05f); }
  int Screen() const { return navigator->current; }
};

struct RatingCase {
  int stars;
  bool review;
};

TEST_F(RatePromptTest, ALowRatingOpensTheFeedbackPageAndAHighOneTheStoreReview) {
  // 3 and 4 stars are the two sides of the limit, 1 and 5 go further out on each side.
  for (const RatingCase c : {RatingCase{3, false}, RatingCase{4, true}, RatingCase{1, false}, RatingCase{5, true}}) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars");
    // A rating stores a dismissal, which would keep the prompt away at the launch of the next
    // case.
    PlayerPrefs::DeleteKey(PreferenceKey::RatingDismissed);
    Application::ClearOpenedUrls();
    Launch();
    ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Rating));
    prompt->Rate(c.stars);
    const std::string page = c.review ? RatePrompt::ReviewLink : prompt->FeedbackLink();
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{page}));
    Settle();
    EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << "back to the start screen";
    EXPECT_TRUE(tracker->RatingDismissed());
  }
  EXPECT_EQ(prompt->FeedbackLink(), "https://brindlefox.example/feedback?platform=terminal&version=1.0&device=desktop");
}

TEST_F(RatePromptTest, NeverEndsThePromptForGoodAndLaterOnlyUntilTheNextLaunch) {
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Rating));
  prompt->Later();
  Settle();
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
  Launch();
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Rating)) << "the postponement is not stored";

  prompt->Never();
  Settle();
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main));
  EXPECT_TRUE(Application::OpenedUrls().empty());
  Launch();
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << "never again";
}

TEST_F(RatePromptTest, TheAnswersLeaveOtherScreensAlone) {
  // Back leaves the prompt without an answer. The component is still there to be called, so both
  // answers are given while the start screen is current.
  navigator->Back();
  Settle();
  ASSERT_EQ(Screen(), static_cast<int>(ScreenId::Main));
  prompt->Later();
  prompt->Rate(5);
  Settle();
  EXPECT_EQ(Screen(), static_cast<int>(ScreenId::Main)) << "no Back from a screen other than 15";
}

}  // namespace
