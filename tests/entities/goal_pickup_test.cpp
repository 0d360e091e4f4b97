/*
 * Checks what happens when a body enters the goal's trigger: the level completes at the contact,
 * and the coins and points are paid later, when the goal's bounce ends. The fixture starts a level
 * run, records four kinds of event as short text lines and parks a player away from the goal;
 * tests move a body onto it with Touch and let the tweens run. Comparing the whole list of lines
 * checks order, amounts and the absence of repeats together. Further tests cover a body that is
 * not the player, a second touch and a run that was already lost.
 */
#include "../support/game_fixture.h"
#include "entities/pickups/goal_pickup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"
#include "ui/navigator/screen_navigator.h"
#include "ui/results/level_complete_panel.h"
#include "world/levels/level_descriptor.h"
#include "world/tags.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Holds a started level, a goal with its trigger, effect and clips, and a player standing clear of
// it. No test needs to start the run itself.
class GoalPickupTest : public GameFixture {
 protected:
  // One line per recorded event in the order raised: the code alone, or the code with its amount,
  // such as "24(100)".
  Lines events;
  Ref<GameSession> session;
  Ref<GoalPickup> goal;
  Ref<ParticleSystem> sparkle;
  Ref<GameObject> player;
  Ref<LevelCompletePanel> panel;

  void SetUp() override {
    GameFixture::SetUp();

    // Level completion needs the navigator, the track and a running level.
    auto navigator = GameObject::Create("Navigator")->AddComponent<ScreenNavigator>();
    for (int i = 0; i < 16; ++i) navigator->panels.Add(GameObject::Create("Panel")->AddComponent<ScreenPanel>());
    auto track = GameObject::Create("Track")->AddComponent<TrackManager>();
    panel = GameObject::Create("Complete")->AddComponent<LevelCompletePanel>();
    panel->totalText = GameObject::Create("Total")->AddComponent<Text>();
    session = GameObject::Create("Session")->AddComponent<GameSession>();
    session->coinEffect = GameObject::Create("Coins")->AddComponent<ParticleSystem>();
    auto sound = GameObject::Create("Sound");
    sound->AddComponent<AudioSource>();
    sound->AddComponent<SoundManager>();
    GameObject::Create("Effects")->AddComponent<GameplayEffects>()->counterObject =
        GameObject::Create("Counter")->transform();
    Step();
    auto level = GameObject::Create("Level")->AddComponent<LevelDescriptor>();
    level->SetId("goal_level");
    // Level mode and the level are set before StartRun, so the session starts with them in place.
    track->IsLevelMode = true;
    track->Level = level;
    session->StartRun();

    // Listening begins after StartRun, so events raised by the start are not in the list and a
    // test begins with it empty.
    auto bus = EventBus::Instance();
    for (GameEventId id : {GameEventId::RunHalted, GameEventId::GoalReached, GameEventId::ScoreAdded,
                           GameEventId::CoinsChanged}) {
      bus->AddListener(id, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
        std::string line = std::to_string(e.code());
        // The amount is optional: halting the run and reaching the goal carry none, so their lines
        // are the bare code.
        if (e.HasParam(EventKeys::Amount)) line += "(" + std::to_string(e.GetParam<int>(EventKeys::Amount)) + ")";
        events.push_back(line);
      }));
    }

    auto goalObject = GameObject::Create("Goal");
    goalObject->transform()->set_position({0, 0, 90});
    auto trigger = goalObject->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {9, 9, 9};
    goal = goalObject->AddComponent<GoalPickup>();
    auto sparkleObject = GameObject::Create("Sparkle");
    sparkleObject->transform()->SetParent(goalObject->transform(), false);
    sparkle = sparkleObject->AddComponent<ParticleSystem>();
    goal->collectEffect = sparkle;
    goal->collectClip = Clip("Audio/goal");
    goal->awardClip = Clip("Audio/award");

    player = Body("Player");
    player->set_tag(Tags::Player);
    player->AddComponent<PlayerCharacter>();
    Step();  // its Start puts it at the track's height, before a test moves it
  }

  Ref<AudioClip> Clip(const std::string& name) {
    Object& clip = engine().AdoptAsset(std::make_unique<AudioClip>(name, 0.3f));
    return Ref<AudioClip>(static_cast<AudioClip*>(&clip));
  }
  // A moving body that can touch the goal's trigger, parked far from it.
  Ref<GameObject> Body(const std::string& name) {
    // Starts at the origin, 90 away from the goal along z. The boxes meet only within 4.5 + 4 =
    // 8.5, so nothing touches until a test moves the body.
    auto body = GameObject::Create(name);
    body->AddComponent<Rigidbody>();
    body->AddComponent<BoxCollider>()->size = {8, 9, 8};
    return body;
  }
  // Puts the body in the goal's centre and steps once, so the contact is handled on return. The
  // body stays there, and a second entry needs it moved away first.
  void Touch(const Ref<GameObject>& body) {
    body->transform()->set_position({0, 0, 90});
    Step();
  }
  int OneShots(const std::string& clip) { return AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot, clip); }
};

// The codes of the four events the fixture listens to, in the same order as its list of ids.
constexpr int kRunHalted = 4, kGoalReached = 20, kScoreAdded = 24, kCoinsChanged = 25;
std::string Code(int code) { return std::to_string(code); }
std::string Code(int code, int amount) { return std::to_string(code) + "(" + std::to_string(amount) + ")"; }

// One payout case: the goal's coin value and the state expected once the bounce has ended.
struct Payout {
  int coinValue;
  Lines afterBounce;  // events once the bounce has ended
  int coins;
  int total;  // the level's total once paid: the run earned nothing else
};

// GoogleTest finds this by its name and argument type and prints the coin value in failures
// instead of the raw bytes of the struct.
void PrintTo(const Payout& p, std::ostream* os) { *os << "coinValue " << p.coinValue; }

class GoalPayoutTest : public GoalPickupTest, public ::testing::WithParamInterface<Payout> {};

// Follows one goal from contact to the end of its animation, checking before, just after and well
// after the payout. The coin value alone decides whether there is an award.
TEST_P(GoalPayoutTest, CompletesAtContactAndPaysWhenTheBounceEndsOnlyWithCoins) {
  const Payout& c = GetParam();
  goal->coinValue = c.coinValue;

  Touch(player);
  // The level is complete and GoalReached is raised at the contact, before any payout.
  EXPECT_EQ(events, (Lines{Code(kRunHalted), Code(kGoalReached)}));
  EXPECT_TRUE(session->isOver);
  // Switched off at the contact, so the player standing in the goal cannot set it off again.
  EXPECT_FALSE(goal->triggerCollider->enabled());
  EXPECT_EQ(OneShots("Audio/goal"), 1);

  RunFor(0.3f);  // the two ping-pong round trips take 0.4 s
  EXPECT_EQ(events.size(), 2u) << "paid before the bounce ended";

  // 0.45 s after the contact, just past the 0.4 s bounce.
  RunFor(0.15f);
  EXPECT_EQ(events, c.afterBounce);
  EXPECT_EQ(PlayerProgress::Instance()->coins, c.coins);
  // The sparkle and the award clip belong to the payout, so a goal worth 0 has neither, though its
  // collect clip played at the contact.
  EXPECT_EQ(sparkle->playCount(), c.coinValue > 0 ? 1 : 0);
  EXPECT_EQ(OneShots("Audio/award"), c.coinValue > 0 ? 1 : 0);
  // Paid after the level completed, the points still count in its total and on its panel.
  EXPECT_EQ(session->Score(), c.total);
  EXPECT_EQ(panel->shownTotal, c.total);
  EXPECT_EQ(panel->totalText->text, LevelCompletePanel::TotalPrefix + std::to_string(c.total));

  // About 1 s after the contact the goal has shrunk to nothing and risen to height 15. It is out
  // of sight but still exists, as the last check shows.
  RunFor(0.6f);
  const Vector3 scale = goal->transform()->localScale();
  EXPECT_TRUE(ExactlyEquals(scale, Vector3::zero())) << scale;
  EXPECT_EQ(goal->transform()->localPosition().y, 15.0f);
  EXPECT_FALSE(goal == nullptr) << "the goal is not destroyed";
}

// With 0 the list stays at the two contact events. With 5 it gains 100 points and then 5 coins, in
// that order. The name function yields Coins0 and Coins5.
INSTANTIATE_TEST_SUITE_P(
    CoinValues, GoalPayoutTest,
    ::testing::Values(Payout{0, {Code(kRunHalted), Code(kGoalReached)}, 0, 0},
                      Payout{5, {Code(kRunHalted), Code(kGoalReached), Code(kScoreAdded, 100), Code(kCoinsChanged, 5)}, 5,
                             100}),
    [](const ::testing::TestParamInfo<Payout>& info) { return "Coins" + std::to_string(info.param.coinValue); });

TEST_F(GoalPickupTest, IsReachedOnceAndOnlyByThePlayer) {
  goal->coinValue = 5;
  // Built like the player's body but without the tag and the character component, so a contact
  // alone must not count.
  auto crate = Body("Crate");
  Touch(crate);
  EXPECT_TRUE(events.empty()) << "an untagged body reached the goal";
  EXPECT_TRUE(goal->triggerCollider->enabled());

  Touch(player);
  // Leaves the trigger and comes back, making a real second entry rather than a continued contact.
  player->transform()->set_position({0, 0, 0});
  Step();
  Touch(player);
  // Well past the bounce, so a second payout would have reached the list by now.
  RunFor(1.5f);
  EXPECT_EQ(events, (Lines{Code(kRunHalted), Code(kGoalReached), Code(kScoreAdded, 100), Code(kCoinsChanged, 5)}));
  EXPECT_EQ(PlayerProgress::Instance()->coins, 5);
}

TEST_F(GoalPickupTest, AGoalReachedAfterAGameOverAddsNothingToTheLostRun) {
  goal->coinValue = 5;
  // Added while the run is still going, so there is a score that a wrong payout would change.
  session->AddScore(7);
  session->isOver = true;  // caught: the run ended without completing the level
  session->stats->Stop();
  Touch(player);
  RunFor(1.0f);
  // The same goal pays 100 points in a completed level, which would have made this 107.
  EXPECT_EQ(session->Score(), 7) << "the goal's points went to a run that did not complete the level";
  EXPECT_EQ(panel->level, nullptr) << "the level-complete panel showed";
}

}  // namespace
