/*
 * Drives the screen navigator over sixteen bare panels and one overlay, and checks where panels
 * stand, which are active, what the history holds and what is reported. Build creates the objects;
 * the navigator's start runs in the next frame and makes the first switch, so whatever that switch
 * depends on is set before Step. Started does both and waits for the slide to finish. From there
 * the tests call Show, ShowImmediate or Back and look at the state at once, during the slide or
 * just past its end.
 */
#include "ui/navigator/screen_navigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/sound_manager.h"
#include "core/constants/game_constants.h"
#include "core/constants/preference_key.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/persist/player_prefs.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"
#include "services/session/session_tracker.h"
#include "../support/game_fixture.h"
#include "engine/ui/text.h"
#include "ui/lists/set_list_view.h"
#include "ui/lists/star_counter.h"
#include "ui/navigator/data_only_behaviour.h"
#include "ui/navigator/screen_switch_on_start.h"

using namespace engine;

namespace {

// One more than the highest screen id used, 15 for the rating prompt, as ids index the panels
// directly.
constexpr int kScreens = 16;

class ScreenNavigatorTest : public GameFixture {
 protected:
  std::vector<Ref<ScreenPanel>> panels;
  Ref<GameObject> overlay;
  Ref<ScreenNavigator> navigator;

  void SetUp() override {
    GameFixture::SetUp();
    auto sound = GameObject::Create("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>();
  }

  // The engine takes ownership of the clip, so the returned reference stays usable after the
  // unique_ptr is gone.
  Ref<AudioClip> Clip(const std::string& name) {
    Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>(name, 0.3f));
    return Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  }

  // Sixteen panels and the shared overlay, and a navigator over them; its Start runs at the next frame.
  void Build(float slideTime = 1.0f) {
    auto root = GameObject::Create("Screens");
    for (int i = 0; i < kScreens; ++i) {
      auto go = GameObject::Create("Panel" + std::to_string(i));
      go->transform()->SetParent(root->transform(), false);
      // The index is the screen id. Build adds to the vector without clearing it, so a test that
      // builds a second time must empty it first, or the navigator gets the old panels as well.
      panels.push_back(go->AddComponent<ScreenPanel>());
    }
    overlay = GameObject::Create("Overlay");
    overlay->transform()->SetParent(root->transform(), false);
    navigator = GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    navigator->slideTime = slideTime;
    for (const auto& panel : panels) navigator->panels.Add(panel);
    navigator->overlays.Add(overlay->AddComponent<DataOnlyBehaviour>());
  }
  void Started(float slideTime = 1.0f) {
    Build(slideTime);
    Step();
    RunFor(slideTime + 0.05f);
  }

  Vector3 At(int screen) { return panels.at(static_cast<size_t>(screen))->transform()->localPosition(); }
  bool Active(int screen) { return panels.at(static_cast<size_t>(screen))->gameObject()->activeSelf(); }
  std::vector<int> History() { return navigator->history.Items(); }
  int OneShots(const std::string& clip = {}) { return AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, clip); }
};

TEST_F(ScreenNavigatorTest, StartParksEveryPanelAndSlidesTheStartScreenIn) {
  Build();
  EXPECT_EQ(navigator->current, -1);
  EXPECT_TRUE(navigator->IsInputBlocked()) << "no screen current before the first switch";
  Step();
  EXPECT_EQ(navigator->current, 0);
  EXPECT_TRUE(History().empty()) << "the first switch pushes nothing";
  EXPECT_EQ(navigator->previous, -1);
  for (int i = 1; i < kScreens; ++i) {
    EXPECT_FALSE(Active(i)) << "screen " << i;
    EXPECT_TRUE(ExactlyEquals(At(i), Vector3(-600, 0, 0))) << "screen " << i << " at " << At(i);
  }
  EXPECT_TRUE(Active(0));
  EXPECT_LT(At(0).x, 0.0f) << "still sliding in from the left";
  RunFor(1.05f);
  EXPECT_TRUE(ExactlyEquals(At(0), Vector3::zero())) << At(0);
  EXPECT_FALSE(overlay->activeSelf()) << "screen 0 does not show the overlay";
}

// One row of the first-screen table. The launch count is the one the navigator should read, this
// launch included; the postponement has an effect only in rows with a tracker, because it is set
// on that component.
struct FirstScreenCase {
  const char* name;
  bool tutorial;
  bool tracker;
  int launches;
  int gamesPlayed;
  bool dismissed;
  bool postponed;
  int expected;
  std::vector<int> history;
};

class FirstScreenTest : public ScreenNavigatorTest, public ::testing::WithParamInterface<FirstScreenCase> {};

TEST_P(FirstScreenTest, ChoosesTheFirstScreen) {
  const FirstScreenCase& c = GetParam();
  GameConstants::inTutorial = c.tutorial;
  // The tracker's start counts this launch, so the stored count is one short of what the navigator reads.
  PlayerPrefs::SetInt(PreferenceKey::LaunchCount, c.tracker ? c.launches - 1 : c.launches);
  PlayerPrefs::SetInt(PreferenceKey::GamesPlayed, c.gamesPlayed);
  PlayerPrefs::SetInt(PreferenceKey::RatingDismissed, c.dismissed ? 1 : 0);
  if (c.tracker) GameObject::Create("Tracker")->AddComponent<SessionTracker>()->ratingPostponed = c.postponed;
  Build();
  Step();
  EXPECT_EQ(navigator->current, c.expected);
  EXPECT_EQ(History(), c.history);
  if (c.expected == static_cast<int>(ScreenId::Rating)) {
    // The first frame of a 600-unit slide lasting 1 s moves the panel 10 units, a sixtieth of the
    // way. Standing at 10, it was in place at 0 when the slide began.
    EXPECT_NEAR(At(0).x, 10.0f, 0.01f) << "the start screen is shown at once, then slides away under the prompt";
    EXPECT_TRUE(Active(0));
    EXPECT_LT(At(15).x, 0.0f) << "the prompt slides in";
    EXPECT_TRUE(navigator->Back());
    RunFor(1.05f);
    EXPECT_EQ(navigator->current, 0);
  }
}

// The first row is just enough for the prompt: 3 launches and 6 games. In each of the next five
// one condition fails, and 5 games, 2 launches, a stored dismissal, a postponement or a missing
// tracker is enough to stay on screen 0. In the tutorial screen 8 comes first even with the prompt
// due.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstScreenTest,
    ::testing::Values(FirstScreenCase{"Rating", false, true, 3, 6, false, false, 15, {0}},
                      FirstScreenCase{"FiveGames", false, true, 3, 5, false, false, 0, {}},
                      FirstScreenCase{"TwoLaunches", false, true, 2, 9, false, false, 0, {}},
                      FirstScreenCase{"Dismissed", false, true, 3, 6, true, false, 0, {}},
                      FirstScreenCase{"Postponed", false, true, 3, 6, false, true, 0, {}},
                      FirstScreenCase{"NoTracker", false, false, 3, 6, false, false, 0, {}},
                      FirstScreenCase{"TutorialOverRating", true, true, 3, 6, false, false, 8, {}},
                      FirstScreenCase{"Tutorial", true, false, 0, 0, false, false, 8, {}}),
    [](const ::testing::TestParamInfo<FirstScreenCase>& info) { return info.param.name; });

TEST_F(ScreenNavigatorTest, SwitchSlidesTheOldPanelOutAndBackReversesIt) {
  Started();
  navigator->Show(ScreenId::RunHud);
  RunFor(1.05f);
  // Each Show pushes the screen it leaves, first 0 and then 1, hence the history {0, 1} below.
  navigator->Show(ScreenId::Pause);
  EXPECT_TRUE(ExactlyEquals(At(10), Vector3(-600, 0, 0))) << "a forward switch brings the new panel from the left";
  RunFor(0.5f);
  EXPECT_GT(At(1).x, 0.0f) << "the old panel leaves to the right";
  RunFor(0.55f);
  EXPECT_TRUE(ExactlyEquals(At(1), Vector3(600, 0, 0))) << At(1);
  EXPECT_FALSE(Active(1)) << "deactivated when its slide ends";
  EXPECT_EQ(History(), (std::vector<int>{0, 1}));

  // The checks right after it come before a frame runs: Back activates its target and puts it at
  // its starting side at once. Both directions are reversed, so the screen being left goes to
  // -600, where parked panels wait.
  EXPECT_TRUE(navigator->Back());
  EXPECT_TRUE(Active(1));
  EXPECT_TRUE(ExactlyEquals(At(1), Vector3(600, 0, 0))) << "Back brings the screen in from the right";
  RunFor(1.05f);
  EXPECT_TRUE(ExactlyEquals(At(10), Vector3(-600, 0, 0))) << At(10);
  EXPECT_TRUE(ExactlyEquals(At(1), Vector3::zero())) << At(1);
  EXPECT_FALSE(Active(10));
  EXPECT_EQ(navigator->current, 1);
  EXPECT_EQ(navigator->previous, 10);
  EXPECT_EQ(History(), (std::vector<int>{0})) << "Back pushes nothing";
}

TEST_F(ScreenNavigatorTest, SwitchingToTheCurrentScreenChangesAndReportsNothing) {
  auto tracker = GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
  Started();
  navigator->fallbackClips.Add(Clip("Audio/whoosh"));
  // Counted after the first switch, which has made reports of its own.
  const size_t hits = tracker->hits.size();
  const size_t events = Analytics::Sent().size();
  bool called = false;
  navigator->ShowThen(ScreenId::Main, [&] { called = true; });
  RunFor(1.1f);
  EXPECT_FALSE(called);
  EXPECT_EQ(tracker->hits.size(), hits);
  EXPECT_EQ(Analytics::Sent().size(), events);
  EXPECT_EQ(OneShots("Audio/whoosh"), 0);
  EXPECT_TRUE(History().empty());
}

TEST_F(ScreenNavigatorTest, ReportsEachAnimatedSwitchWithItsSoundAndCallsBackWhenShown) {
  auto tracker = GameObject::Create("Tracker")->AddComponent<AnalyticsTracker>();
  Build();
  navigator->fallbackClips.Add(Clip("Audio/a"));
  navigator->fallbackClips.Add(Clip("Audio/b"));
  panels[4]->transitionClip = Clip("Audio/levels");
  // Picks index 1 of the fallback clips, Audio/b. Clips and script have to be ready before Step,
  // as the navigator's start already switches and plays a sound.
  Random::ScriptForTests({1});
  Step();
  EXPECT_EQ(OneShots("Audio/b"), 1) << "a panel without a clip plays a random fallback";

  bool shown = false;
  navigator->ShowThen(ScreenId::Levels, [&] { shown = true; });
  EXPECT_EQ(OneShots("Audio/levels"), 1) << "the panel's own clip wins";
  EXPECT_EQ(OneShots("Audio/a") + OneShots("Audio/b"), 1);
  RunFor(0.9f);
  EXPECT_FALSE(shown) << "called back before the slide ended";
  RunFor(0.15f);
  EXPECT_TRUE(shown);

  ASSERT_EQ(tracker->hits.size(), 2u);
  EXPECT_EQ(tracker->hits[0].label, "Main");
  EXPECT_EQ(tracker->hits[1].label, "Levels");
  const auto sent = Analytics::Sent();
  ASSERT_EQ(sent.size(), 2u);
  // The first value of a switch event is the screen left, the second the screen entered.
  EXPECT_EQ(sent[0].values.begin()->second.Unbox<std::string>(), "-1") << "no screen was left by the first switch";
  EXPECT_EQ(sent[1].values.begin()->second.Unbox<std::string>(), "Main");
  EXPECT_EQ((++sent[1].values.begin())->second.Unbox<std::string>(), "Levels");

  navigator->ShowImmediate(ScreenId::Costumes);
  EXPECT_EQ(tracker->hits.size(), 3u) << "an immediate show reports its screen view";
  EXPECT_EQ(Analytics::Sent().size(), 2u) << "but no switch event";
  EXPECT_EQ(OneShots(), 2) << "and plays no sound";
}

TEST_F(ScreenNavigatorTest, BackTakesTheHistoryOnlyWhenItCan) {
  Started();
  navigator->Show(ScreenId::LevelSets);
  RunFor(1.05f);
  navigator->Show(ScreenId::LevelComplete);
  RunFor(1.05f);
  ASSERT_EQ(History(), (std::vector<int>{0, 3}));

  EXPECT_FALSE(navigator->Back(0));
  EXPECT_FALSE(navigator->Back(3)) << "more than the history holds";
  EXPECT_EQ(History(), (std::vector<int>{0, 3}));
  EXPECT_EQ(navigator->lastBackTime, -1.0f) << "a refused Back sets no time";

  bool shown = false;
  // Pops 3 and then 0; the switch goes to 0, and the callback comes once its slide has ended, as
  // with ShowThen.
  EXPECT_TRUE(navigator->Back(2, [&] { shown = true; }));
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(navigator->current, 0) << "the last entry popped is the target";
  RunFor(1.05f);
  EXPECT_TRUE(shown);
}

TEST_F(ScreenNavigatorTest, ASecondBackWithinOneSlideTimeIsRefused) {
  Started();
  navigator->Show(ScreenId::RunHud);
  RunFor(1.05f);
  navigator->Show(ScreenId::Pause);
  RunFor(1.05f);
  EXPECT_TRUE(navigator->Back());
  EXPECT_FALSE(navigator->Back()) << "the same frame";
  // Refusals do not restart the wait: 0.9 + 0.15 = 1.05 s after the accepted Back the next one
  // works, although the last refusal was just 0.15 s earlier.
  RunFor(0.9f);
  EXPECT_FALSE(navigator->Back()) << "still within the slide time";
  EXPECT_EQ(History(), (std::vector<int>{0})) << "the refused Back kept its entry";
  EXPECT_EQ(navigator->current, 1);
  RunFor(0.15f);
  EXPECT_TRUE(navigator->Back());
  EXPECT_EQ(navigator->current, 0);
}

TEST_F(ScreenNavigatorTest, BackToTheCurrentScreenSpendsTheEntriesAndNeverCallsBack) {
  Started();
  navigator->Show(ScreenId::RunHud);
  RunFor(1.05f);
  // Puts the current screen itself on the history, over the 0 pushed by Show. The switch then has
  // nothing to do, but the entry is spent and Back still returns true.
  navigator->history.Add(1);
  bool shown = false;
  EXPECT_TRUE(navigator->Back([&] { shown = true; }));
  RunFor(1.1f);
  EXPECT_FALSE(shown);
  EXPECT_EQ(History(), (std::vector<int>{0}));
  EXPECT_EQ(navigator->current, 1);
}

TEST_F(ScreenNavigatorTest, TheOverlayComesWithThePanelsThatShowIt) {
  panels.clear();
  Build();
  // Screens 0 and 1 show the overlay and 1 also raises it. The flags are set before Step, as the
  // first switch already needs them.
  panels[0]->showsOverlay = true;
  panels[1]->showsOverlay = true;
  panels[1]->raisesOverlay = true;
  Step();  // the first switch, and one frame of its slide
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_NEAR(overlay->transform()->localPosition().x, -590.0f, 0.01f)
      << "with no screen current the overlay starts from the parked side";
  RunFor(1.05f);
  EXPECT_TRUE(ExactlyEquals(overlay->transform()->localPosition(), Vector3::zero()));

  navigator->Show(ScreenId::RunHud);
  RunFor(0.5f);
  // Both screens show the overlay, so it does not come in from the side again: x stays near 0
  // while y climbs to 85.
  EXPECT_GT(overlay->transform()->localPosition().y, 0.0f) << "moves on from where it is, rising";
  EXPECT_GT(overlay->transform()->localPosition().x, -1.0f);
  RunFor(0.55f);
  EXPECT_TRUE(ExactlyEquals(overlay->transform()->localPosition(), Vector3(0, 85, 0)))
      << overlay->transform()->localPosition();

  navigator->Show(ScreenId::Pause);
  RunFor(1.05f);
  EXPECT_TRUE(ExactlyEquals(overlay->transform()->localPosition(), Vector3(600, 0, 0)))
      << overlay->transform()->localPosition();
  EXPECT_FALSE(overlay->activeSelf()) << "hidden when its slide ends";

  // The false asks for no history entry. With a push, screen 10 would follow the 0 and 1 that the
  // two animated switches left there.
  navigator->ShowImmediate(ScreenId::RunHud, false);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(ExactlyEquals(overlay->transform()->localPosition(), Vector3(105, 0, 0)))
      << "an immediate show puts a raised overlay at (105, 0)";
  EXPECT_TRUE(Active(1));
  EXPECT_FALSE(Active(10));
  EXPECT_TRUE(ExactlyEquals(At(10), Vector3(-600, 0, 0)));
  EXPECT_EQ(History(), (std::vector<int>{0, 1})) << "no push asked";
}

TEST_F(ScreenNavigatorTest, ASecondSwitchWithinTheSlideDeactivatesOnlyThePanelItLeft) {
  Started();
  navigator->Show(ScreenId::LevelSets);
  // Halfway through the first slide, so 0 is still on its way out when 3 is left. The previous
  // screen is then 3, and the end of the second slide deactivates that panel, while 0 finishes its
  // move to 600 and remains active.
  RunFor(0.5f);
  navigator->Show(ScreenId::Levels);
  RunFor(1.05f);
  EXPECT_EQ(navigator->previous, 3);
  EXPECT_FALSE(Active(3));
  EXPECT_TRUE(Active(0)) << "the panel left by the first switch stays where its slide ended";
  EXPECT_TRUE(ExactlyEquals(At(0), Vector3(600, 0, 0)));
  EXPECT_TRUE(Active(4));
}

TEST_F(ScreenNavigatorTest, InputCountsOnlyOnTheStartAndRunScreens) {
  Build();
  EXPECT_TRUE(navigator->IsInputBlocked()) << "no screen";
  for (int screen = 0; screen < kScreens; ++screen) {
    // Set directly, without a switch, so the rule is tested for each id on its own. Screen 8 is
    // the one the tutorial starts on.
    navigator->current = screen;
    const bool open = screen == 0 || screen == 1 || screen == 8;
    EXPECT_EQ(navigator->IsInputBlocked(), !open) << "screen " << screen;
  }
}

TEST_F(ScreenNavigatorTest, ScreenHooksReachTheirComponentsAndTheLoadingCurtainSurvivesTheScene) {
  // Made before the switch: showing the level sets builds this list, and with no sets the counter
  // reads 0 of 0. Nothing like it is created for the costumes, so that switch must log and carry
  // on.
  auto lists = GameObject::Create("Sets")->AddComponent<SetListView>();
  lists->starCounter = lists->gameObject()->AddComponent<StarCounter>();
  lists->starCounter->label = lists->gameObject()->AddComponent<engine::Text>();
  Started();
  navigator->Show(ScreenId::LevelSets);
  EXPECT_EQ(lists->starCounter->label->text, "0" + StarCounter::Separator + "0") << "the list was built";
  RunFor(1.05f);
  navigator->Show(ScreenId::Costumes);
  EXPECT_TRUE(log().Contains("no CostumeSelectionScreen")) << "an absent screen component is skipped with a line";
  RunFor(1.05f);

  EXPECT_FALSE(ScreenNavigator::reopenLoading());
  navigator->Show(ScreenId::Loading);
  EXPECT_TRUE(ScreenNavigator::reopenLoading());

  // The next scene's navigator starts with the curtain up and slides it away.
  Object::DestroyImmediate(navigator->gameObject());
  // The loading flag is static and outlasts the navigator. The old objects are destroyed
  // immediately because Build follows without a frame between, and the vector is cleared so that
  // index 12 means the new curtain.
  for (auto& panel : panels) Object::DestroyImmediate(panel->gameObject());
  Object::DestroyImmediate(overlay);
  panels.clear();
  Build();
  Step();
  EXPECT_FALSE(ScreenNavigator::reopenLoading());
  EXPECT_EQ(navigator->current, 0);
  // The curtain was up first and counts as the screen left, so it is what the history holds.
  EXPECT_EQ(History(), (std::vector<int>{12}));
  EXPECT_NEAR(At(12).x, 10.0f, 0.01f) << "the curtain starts in place and slides away";
  RunFor(1.05f);
  EXPECT_FALSE(Active(12));
}

TEST_F(ScreenNavigatorTest, ScreenSwitchOnStartSwitchesOnceAndRemovesItself) {
  Started();
  auto holder = GameObject::Create("Switch");
  auto switcher = holder->AddComponent<ScreenSwitchOnStart>();
  switcher->targetScreen = static_cast<int>(ScreenId::LevelSets);
  Step();
  EXPECT_EQ(navigator->current, 3);
  EXPECT_EQ(History(), (std::vector<int>{0}));
  // A reference to a destroyed object compares equal to null, so the removal is seen through the
  // handle kept from before.
  EXPECT_TRUE(switcher == nullptr) << "the component is gone";
  EXPECT_FALSE(holder == nullptr) << "its object stays";
}

}  // namespace
