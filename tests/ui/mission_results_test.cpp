/*
 * Plays the walk over the mission cards and the completion banner with hand-made missions, and
 * judges them by card positions, sounds and claimed rewards. A card waits at x = -600, is shown at
 * 0 and leaves to 600. Tests place missions in the manager's slots and then start the walk with
 * the sequencer's Step, which is not the fixture's Step that runs one frame. The banner tests
 * share the manager and leave the walk unstarted; their banner listens to the missions in the
 * slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_scene.h"
#include "progression/missions/mission.h"
#include "progression/missions/mission_manager.h"
#include "progression/missions/mission_panel.h"
#include "ui/results/mission_card_slider.h"
#include "ui/results/mission_completion_banner.h"
#include "ui/results/mission_results_sequencer.h"

using namespace engine;

namespace {

// The flag is set directly instead of through Complete, so this does not announce a completion.
// Done without claimed is the state in which a card waits for its claim.
Ptr<Mission> MissionOf(bool done, bool claimed = false) {
  auto mission = MakePlain<Mission>();
  mission->done = done;
  mission->rewardClaimed = claimed;
  return mission;
}

class MissionResultsTest : public HudScene {
 protected:
  Ref<MissionManager> missions;
  Ref<MissionResultsSequencer> sequencer;
  std::vector<Ref<MissionCardSlider>> sliders;

  void SetUp() override {
    HudScene::SetUp();
    session->summaryIcon = GameObject::Create("Summary");
    sound->summaryClip = Clip("summary");
    missions = GameObject::Create("Missions")->AddComponent<MissionManager>();
    // The walk is built before the frame below, which starts the sliders and parks their cards.
    NewWalk();
    Step();
  }

  // Three fresh cards and a fresh walk over them.
  void NewWalk() {
    // Only the references are replaced, so the helpers look at the newest walk. A walk runs once,
    // which is why each case needs its own.
    sliders.clear();
    for (int n = 1; n <= 3; ++n) {
      sliders.push_back(Widget<MissionCardSlider>("Slider", [&](MissionCardSlider& s) {
        s.card = GameObject::Create("Card")->AddComponent<MissionPanel>();
        s.card->slot = n;
        // The heights are 40, 80 and 120, so a test can tell that parking moves x alone.
        s.card->transform()->set_localPosition(Vector3(0, 40.0f * n, 0));
      }));
    }
    sequencer = Widget<MissionResultsSequencer>("Results", [&](MissionResultsSequencer& r) {
      r.cards = sliders;
      r.endlessObject = GameObject::Create("Endless");
      r.levelObject = GameObject::Create("Level");
    });
  }

  // The index counts from 0 while the card's slot counts from 1.
  float X(int card) const { return sliders[static_cast<size_t>(card)]->card->transform()->localPosition().x; }
  bool SummaryShown() const { return OneShots("summary") > 0; }
  // Game seconds from now until pred holds; fails after `limit`.
  float SecondsUntil(const std::function<bool()>& pred, float limit = 12.0f) {
    // The condition is tested before the first frame, so one that already holds gives 0. Otherwise
    // the result is a whole number of frames.
    float waited = 0.0f;
    while (!pred()) {
      if (waited > limit) {
        // The failure is recorded and the time returned, so a condition that stays false ends the
        // wait instead of looping forever.
        ADD_FAILURE() << "waited " << limit << " s";
        return waited;
      }
      Step();
      waited += kFrame;
    }
    return waited;
  }
};

TEST_F(MissionResultsTest, TheWalkParksTheCardsAndShowsTheEndlessRunsPart) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(X(i), -600.0f) << "card " << i + 1;
    EXPECT_FALSE(sliders[static_cast<size_t>(i)]->card->gameObject()->activeSelf()) << "card " << i + 1;
  }
  EXPECT_EQ(sliders[1]->card->transform()->localPosition().y, 80.0f) << "parking keeps y";
  EXPECT_TRUE(sequencer->endlessObject->activeSelf());
  EXPECT_FALSE(sequencer->levelObject->activeSelf());
}

TEST_F(MissionResultsTest, EachCardStaysTwoSecondsOrFiveWhenItsMissionWaitsToBeClaimed) {
  struct Slots {
    const char* name;
    Ptr<Mission> first, second, weekly;
    // The walk is the sum of the three stays: 2 + 2 + 2 = 6 s, or 2 + 5 + 2 = 9 s when the second
    // mission waits for its claim. A claimed mission and an empty slot count as ordinary 2 s
    // stays.
    float walk;  // seconds from the first step to the summary
  };
  const Slots cases[] = {
      {"nothing done", MissionOf(false), MissionOf(false), MissionOf(false), 6.0f},
      {"the second done, unclaimed", MissionOf(false), MissionOf(true), MissionOf(false), 9.0f},
      {"done and claimed", MissionOf(true, true), MissionOf(false), MissionOf(false), 6.0f},
      {"an empty weekly slot", MissionOf(false), MissionOf(false), Ptr<Mission>(), 6.0f},
  };
  for (const Slots& s : cases) {
    SCOPED_TRACE(s.name);
    NewWalk();
    Step();
    // The summary sound of the previous case must be cleared, or the wait below would end at once
    // with 0 s.
    AudioLog::Current().Clear();
    missions->slotMission1 = s.first;
    missions->slotMission2 = s.second;
    missions->weeklyMission = s.weekly;
    sequencer->Step();
    EXPECT_TRUE(sliders[0]->card->gameObject()->activeSelf()) << "the first card slides in at once";
    EXPECT_NEAR(SecondsUntil([&] { return SummaryShown(); }), s.walk, 0.05f);
    // Steps 1 to 3 bring in the cards and step 4 shows the summary.
    EXPECT_EQ(sequencer->step, 4);
    // The last card may still be sliding out when the summary sounds, so it gets time to arrive.
    RunFor(0.3f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(X(i), 600.0f) << "card " << i + 1 << " slid out";
    EXPECT_TRUE(sliders[1]->card->mission == missions->slotMission2) << "the card refreshes from its slot when it is in";
  }
}

TEST_F(MissionResultsTest, TheCardsComeInOrderAndAClaimHoldsTheWalkThreeSecondsFromThePress) {
  missions->slotMission1 = MissionOf(false);
  missions->slotMission2 = MissionOf(true);
  missions->weeklyMission = MissionOf(false);
  sequencer->Step();
  RunFor(1.0f);
  EXPECT_EQ(X(0), 0.0f);
  EXPECT_EQ(X(1), -600.0f) << "the second card waits its turn";
  RunFor(2.0f);  // 3 s in: the second card is up, its mission claimable
  EXPECT_EQ(X(0), 600.0f);
  EXPECT_EQ(X(1), 0.0f);
  // The press comes 3 s into the walk, one second after the second card was due. Left unclaimed,
  // that card would stay until 7 s; now the third card follows at about 6 s.
  sliders[1]->Claim();
  // These 0.2 s are added back in the next measurement, so that it counts from the press.
  RunFor(0.2f);
  EXPECT_TRUE(missions->slotMission2->RewardClaimed()) << "the card pays when it is back at the centre";
  // The card slides out 2 s after its claim tween ended (about 2.15 s after the press) ...
  EXPECT_NEAR(SecondsUntil([&] { return X(1) > 0.0f; }) + 0.2f, 2.15f, 0.05f);
  // ... and the next step comes 3 s after the press instead of 5 s after the card came in.
  EXPECT_NEAR(SecondsUntil([&] { return sliders[2]->card->gameObject()->activeSelf(); }) + 2.15f, 3.0f, 0.1f);
  EXPECT_FALSE(SummaryShown());
  // The third mission is not done, so its card keeps the ordinary two seconds.
  EXPECT_NEAR(SecondsUntil([&] { return SummaryShown(); }), 2.0f, 0.05f);
  sequencer->Step();
  EXPECT_EQ(OneShots("summary"), 1) << "a walk runs once";
}

class MissionBannerTest : public MissionResultsTest {
 protected:
  Ref<MissionCompletionBanner> banner;

  // The banner hooks the missions it finds in the slots at its start, so fill the slots before
  // making it. Its completion clip of 0.2 s also sets how long the card stays.
  Ref<MissionCompletionBanner> MakeBanner() {
    return Widget<MissionCompletionBanner>("Banner", [&](MissionCompletionBanner& b) {
      b.card = GameObject::Create("BannerCard")->AddComponent<MissionPanel>();
      b.card->completionClip = Clip("complete");  // 0.2 s
      b.showClip = Clip("bannerin");
      b.hideClip = Clip("bannerout");
    });
  }
  // Replacing the slots does not reach a banner that has already started until MissionsRefreshed
  // is raised.
  void Slots(Ptr<Mission> a, Ptr<Mission> b, Ptr<Mission> c) {
    missions->slotMission1 = std::move(a);
    missions->slotMission2 = std::move(b);
    missions->weeklyMission = std::move(c);
  }
};

TEST_F(MissionBannerTest, ACompletedMissionSlidesItsCardInAndOutAgain) {
  Slots(MissionOf(false), MissionOf(false), MissionOf(false));
  banner = MakeBanner();
  Step();
  EXPECT_FALSE(banner->card->gameObject()->activeSelf());
  EXPECT_EQ(banner->card->transform()->localPosition().x, -600.0f);

  missions->slotMission2->Complete();
  EXPECT_TRUE(banner->card->gameObject()->activeSelf());
  EXPECT_EQ(banner->card->slot, 2);
  EXPECT_EQ(OneShots("bannerin"), 1);
  RunFor(0.55f);
  EXPECT_EQ(banner->card->transform()->localPosition().x, 0.0f);
  EXPECT_TRUE(banner->card->mission == missions->slotMission2) << "the card refreshes from the completed slot";
  // Hidden after three lengths of the card's completion clip.
  RunFor(0.65f);
  // The stay is 3 x 0.2 = 0.6 s, which fits into the 0.65 s just run.
  EXPECT_EQ(OneShots("bannerout"), 1);
  RunFor(0.55f);
  EXPECT_EQ(banner->card->transform()->localPosition().x, 600.0f);

  // The card has already left to 600. The claim brings it back to the centre, pays there and hides
  // it a second time.
  banner->Claim();
  RunFor(0.2f);
  EXPECT_TRUE(missions->slotMission2->RewardClaimed()) << "the banner's card pays";
  EXPECT_EQ(banner->card->transform()->localPosition().x, 0.0f);
  RunFor(2.0f);
  EXPECT_EQ(OneShots("bannerout"), 2) << "hidden 2 s after the claim";
}

TEST_F(MissionBannerTest, ARefreshHooksTheNewMissionsInsteadOfTheOld) {
  missions->ready = false;
  Ptr<Mission> old = MissionOf(false);
  Slots(old, MissionOf(false), Ptr<Mission>());
  banner = MakeBanner();
  Step();
  missions->slotMission1->Complete();
  EXPECT_FALSE(banner->card->gameObject()->activeSelf()) << "nothing is hooked before the missions are ready";

  old = MissionOf(false);
  Slots(old, MissionOf(false), Ptr<Mission>());
  // The test does not set `ready` again; the event is what makes the banner hook the missions now
  // in the slots.
  EventBus::Instance()->Raise(GameEventId::MissionsRefreshed);
  Ptr<Mission> fresh = MissionOf(false);
  Slots(fresh, MissionOf(false), MissionOf(false));
  // The second refresh must release the mission hooked by the first. Completing the old one before
  // the new one shows that its hook is gone, as the card is still hidden at that point.
  EventBus::Instance()->Raise(GameEventId::MissionsRefreshed);
  old->Complete();
  EXPECT_FALSE(banner->card->gameObject()->activeSelf()) << "a mission of the earlier refresh still shows the banner";
  fresh->Complete();
  EXPECT_TRUE(banner->card->gameObject()->activeSelf());
  EXPECT_EQ(banner->card->slot, 1);
}

TEST_F(MissionBannerTest, AMissingWeeklyMissionLeavesTheOtherTwoHookedAndAGoneBannerHearsNothing) {
  // The empty third slot is logged and skipped, and the first mission still reaches the banner.
  Slots(MissionOf(false), MissionOf(false), Ptr<Mission>());
  banner = MakeBanner();
  Step();
  EXPECT_TRUE(log().Contains("no mission in slot 3")) << "the missing weekly mission is logged";
  Ptr<Mission> first = missions->slotMission1;
  first->Complete();
  EXPECT_EQ(banner->card->slot, 1);

  // The card is an object of its own and outlives the banner. Its slot is 1 from the first
  // completion, so a handler still running for the second mission would change it to 2.
  Ref<MissionPanel> card = banner->card;
  Object::DestroyImmediate(banner->gameObject());
  missions->slotMission2->Complete();
  EXPECT_EQ(card->slot, 1) << "a destroyed banner's handler ran";
}

}  // namespace
