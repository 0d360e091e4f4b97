// The character's stealth states, the cell action of each move, the lean, the idle blink, the buffs, the
// detection-zone refresh and the move counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "character_scene.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "entities/character/move_counter.h"
#include "entities/detection/detection_zone.h"
#include "entities/player/player_character.h"

using namespace engine;

namespace {

// Counts what the character base asks of its zone, and remembers the last evaluation.
class CountingZone : public DetectionZone {
  ENGINE_OBJECT(CountingZone, DetectionZone)

 public:
  int evaluations = 0;
  Vector3 lastCell;
  float lastHeight = 0.0f;
  int hideCount = 0;

  // Records the call without running the base evaluation, so a test needs no cells under the zone.
  // The last cell and height are overwritten by each call.
  void Evaluate(int x, int y, int z, float height) override {
    ++evaluations;
    lastCell = Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    lastHeight = height;
  }
  void HideAll() override { ++hideCount; }
};

class CharacterStatesTest : public CharacterScene {
 protected:
  int stealthEvents = 0;

  // The frame runs before the subscription, so the scene objects from the base setup have started
  // while no walker exists yet.
  void SetUp() override {
    CharacterScene::SetUp();
    Step();
    EventBus::Instance()->AddListener(GameEventId::StealthEntered,
                                      GameEventCallback::Of(EventOwner(), [this](GameEvent&) { ++stealthEvents; }));
  }
  // Places the walker at row 0 of the track and starts it.
  void Start(std::vector<std::string> rows) {
    // The order matters: Place reads the ground height from the track, and the clips are assigned
    // before the frame in which the walker's own Start runs.
    Track(std::move(rows));
    Place(0, 0);
    walker->crouchClip = Clip("Audio/crouch");
    walker->vanishClip = Clip("Audio/vanish");
    walker->hideShiftClip = Clip("Audio/shift");
    walker->splashClip = Clip("Audio/splash");
    Step();
  }
  // Measures game time from this call, not from the start of the move, and to the nearest frame,
  // hence the 0.02 s tolerances. On a timeout the expectation fails, but the test goes on with
  // roughly `max` as the result.
  float SecondsUntil(const std::function<bool()>& pred, float max = 3.0f) {
    const float start = Time::time();
    EXPECT_TRUE(RunUntil(pred, max)) << "never happened";
    return Time::time() - start;
  }
  // The model's height relative to the walker's root, so the height of the track does not enter
  // into it.
  float Depth() { return walker->model->transform()->localPosition().y; }
};

TEST_F(CharacterStatesTest, AHideSpotCrouchesAfterTheMoveAndVanishesHalfASecondLater) {
  Start({".........", "....2....", "....3....", "........."});
  walker->MoveForward();
  const float crouch = SecondsUntil([&] { return walker->hideState == 1; });
  EXPECT_NEAR(crouch, 0.6f, 0.02f) << "stepDuration + 0.1 s after the move started";
  EXPECT_EQ(OneShots("Audio/crouch"), 1);
  EXPECT_EQ(stealthEvents, 0);
  // Timed from the crouch, so the vanish comes about 1.1 s after the move began.
  const float vanish = SecondsUntil([&] { return walker->hideState == 2; });
  EXPECT_NEAR(vanish, 0.5f, 0.02f);
  EXPECT_EQ(stealthEvents, 1);
  // Lets the sinking of the model finish, since the exact depth is compared next.
  RunFor(0.2f);
  EXPECT_EQ(Depth(), walker->fullHideDepth);
  EXPECT_EQ(walker->currentAction, 2);

  // On to a second spot: partly hidden at once, hidden again half a second later.
  walker->MoveForward();
  // No frame has run since the move was requested, so the drop from 2 to 1 and the shift sound
  // happen inside the call itself.
  EXPECT_EQ(walker->hideState, 1);
  EXPECT_EQ(OneShots("Audio/shift"), 1);
  EXPECT_EQ(OneShots("Audio/crouch"), 1) << "no crouch sound when coming from full hiding";
  EXPECT_NEAR(SecondsUntil([&] { return walker->hideState == 2; }), 0.5f, 0.02f);
  EXPECT_EQ(stealthEvents, 2);
  RunFor(0.2f);

  // Out onto the floor: still hidden until the pop-out's second stage ends.
  walker->MoveForward();
  RunFor(0.3f);
  EXPECT_EQ(walker->hideState, 2) << "a detection now still sees the character hidden";
  // Together with the 0.3 s already run, the character counts as hidden until about 0.4 s after
  // leaving the spot.
  EXPECT_NEAR(SecondsUntil([&] { return walker->hideState == 0; }), 0.1f, 0.02f);
  EXPECT_EQ(walker->currentAction, 0);
  RunFor(0.1f);
  EXPECT_EQ(Depth(), 0.0f);
}

TEST_F(CharacterStatesTest, LeavingASpotBeforeTheCrouchCancelsIt) {
  Start({".........", "....2....", ".........", "........."});
  walker->MoveForward();
  ASSERT_TRUE(Settle());  // 0.5 s: before the crouch at 0.6 s
  walker->MoveForward();
  // Longer than the 0.6 s to a crouch plus the 0.5 s to a vanish, so a timer left over from the
  // abandoned spot would have shown itself by now.
  RunFor(1.5f);
  EXPECT_EQ(walker->hideState, 0);
  EXPECT_EQ(OneShots("Audio/crouch"), 0);
  EXPECT_EQ(stealthEvents, 0);
}

TEST_F(CharacterStatesTest, ASplashCellLeavesTheHidingAsItIs) {
  Start({".........", "....2....", "....1....", "........."});
  effects->actionEffect = GameObject::Create("Splash")->AddComponent<ParticleSystem>();
  walker->MoveForward();
  ASSERT_TRUE(RunUntil([&] { return walker->hideState == 2; }, 2.0f));
  RunFor(0.2f);
  walker->MoveForward();
  RunFor(1.0f);
  // The splash cell is not a hide spot, yet the state stays at 2 and the model stays down; on
  // plain floor the same wait would have brought both back to 0.
  EXPECT_EQ(walker->hideState, 2);
  EXPECT_EQ(Depth(), walker->fullHideDepth);
  EXPECT_EQ(effects->actionEffect->playCount(), 1);
  EXPECT_EQ(OneShots("Audio/splash"), 1);
  EXPECT_EQ(walker->currentAction, 1);
}

TEST_F(CharacterStatesTest, HeavyStepsTripleTheMoveAndBlockTheChargeUntilRemoved) {
  Start(std::vector<std::string>(4, "........."));
  // A value other than 1, so that the removal below can tell a reset from a restore.
  walker->timeFactorA = 0.75f;
  walker->ApplyHeavySteps();
  // Heavy steps replace the factor: multiplying the earlier one would give 0.75 * 3 = 2.25.
  EXPECT_EQ(walker->DurationFactor(), 3.0f);
  walker->MoveForward();
  ASSERT_EQ(moves.size(), 1u);
  // The announced duration is the 0.5 s step times 3. The position arrives earlier, at 1.2 s,
  // which is 0.8 of it.
  EXPECT_FLOAT_EQ(moves[0].duration, 1.5f);
  const float arrives = SecondsUntil([&] { return ExactlyEquals(walker->transform()->position(), Vector3(0, 0, 9)); });
  EXPECT_NEAR(arrives, 1.2f, 0.02f) << "a level move tweens 1.2 s";
  walker->RemoveHeavySteps();
  EXPECT_EQ(walker->timeFactorA, 1.0f) << "back to 1, not to what it was before";
  EXPECT_FALSE(walker->IsHeavy());
}

TEST_F(CharacterStatesTest, BuffIndicatorsGrowInAndShrinkAway) {
  Start(std::vector<std::string>(2, "........."));
  walker->invertIndicator = GameObject::Create("Invert");
  // Starts inactive, so finding it active later proves that applying the buff switched it on.
  walker->invertIndicator->SetActive(false);
  walker->ApplyInvertControls();
  EXPECT_TRUE(walker->IsControlsInverted());
  EXPECT_TRUE(walker->invertIndicator->activeSelf());
  RunFor(0.55f);
  EXPECT_TRUE(ExactlyEquals(walker->invertIndicator->transform()->localScale(), Vector3::one()));
  walker->RemoveInvertControls();
  EXPECT_FALSE(walker->IsControlsInverted());
  // The flag clears at once, but the indicator is given time to shrink before it must be inactive.
  RunFor(0.55f);
  EXPECT_FALSE(walker->invertIndicator->activeSelf());
  walker->ApplyThirdBuff();
  EXPECT_TRUE(walker->HasThirdBuff()) << "a flag and its query, without an indicator";
}

TEST_F(CharacterStatesTest, ChainedMovesLeanAndStraightenAfterTheLast) {
  Start(std::vector<std::string>(6, "........."));
  auto item = GameObject::Create("Costume");
  item->transform()->SetParent(walker->model->transform(), false);
  // The parts hang under the worn item in index order, and the lean gives them different angles,
  // so the order of creation matters to the checks below.
  std::vector<Ref<GameObject>> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(GameObject::Create("Part" + std::to_string(i)));
    parts.back()->transform()->SetParent(item->transform(), false);
  }
  walker->wornItem = item->AddComponent<WearableItem>();
  walker->MoveForward();
  ASSERT_TRUE(Settle());
  EXPECT_NEAR(walker->model->transform()->localEulerAngles().x, 0.0f, 0.01f) << "the first move is unchained";
  walker->MoveForward();
  RunFor(0.25f);
  EXPECT_NEAR(walker->model->transform()->localEulerAngles().x, 25.0f, 0.01f);
  // Euler angles read back in the range 0 to 360, so 335 is -25: this part cancels the model's 25
  // degree lean.
  EXPECT_NEAR(parts[0]->transform()->localEulerAngles().x, 335.0f, 0.01f);
  EXPECT_NEAR(parts[1]->transform()->localEulerAngles().x, 75.0f, 0.01f);
  EXPECT_NE(walker->limbTweenB, -1);
  ASSERT_TRUE(Settle());
  walker->MoveForward();  // pushes the end of the lean back
  // About 1 s after the second move. Without the push back the lean would have ended by 0.55 + 0.2
  // = 0.75 s after it, and the model would already be upright.
  RunFor(0.5f);
  EXPECT_NEAR(walker->model->transform()->localEulerAngles().x, 25.0f, 0.01f);
  RunFor(0.3f);  // 0.55 s after the last chained move, plus the 0.2 s return
  EXPECT_NEAR(walker->model->transform()->localEulerAngles().x, 0.0f, 0.01f);
  EXPECT_NEAR(parts[2]->transform()->localEulerAngles().x, 0.0f, 0.01f);
  EXPECT_EQ(walker->limbTweenB, -1);
  EXPECT_EQ(walker->limbTweenC, -1);
}

TEST_F(CharacterStatesTest, TheIdleBlinkRepeatsOnItsDrawnTimesAndStopsOnTheNextMove) {
  Start(std::vector<std::string>(3, "........."));
  // The first draw is the delay before the first squash, the second the interval between squashes.
  Random::ScriptForTests({0.5, 2.5});
  walker->StartIdleBlink();
  RunFor(0.45f);
  EXPECT_EQ(walker->model->transform()->localScale().y, 1.0f);
  RunFor(0.6f);
  EXPECT_LT(walker->model->transform()->localScale().y, 1.0f) << "the first squash after 0.5 s";
  // Now at 2.55 s: the squash that began at 0.5 s ended at 2.5 s, and the next begins at 3.0 s.
  RunFor(1.5f);
  EXPECT_EQ(walker->model->transform()->localScale().y, 1.0f) << "down over 1 s and back over 1 s";
  RunFor(0.5f);
  EXPECT_LT(walker->model->transform()->localScale().y, 1.0f) << "again 2.5 s after the first";
  // At 3.05 s a squash is under way, so the move has both a running tween and a pending repeat to
  // cancel.
  walker->MoveForward();
  EXPECT_FALSE(walker->IsInvoking("SquashBlink"));
  EXPECT_FALSE(tween::IsTweening(walker->idleTweenId));
}

TEST_F(CharacterStatesTest, TheZoneRefreshesOnlyWithinThirtyRowsOfThePlayerUnlessForced) {
  auto zone = GameObject::Create("Zone")->AddComponent<CountingZone>();
  auto player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
  player->transform()->set_position({0, 0, 18});
  PlayerCharacter::UpdateCurrentCell(player);  // row 2
  struct Case {
    int row;
    bool force;
    bool evaluated;
  };
  // The player is on row 2, so row 31 is 29 rows away and refreshes, while row 32 is exactly 30
  // away and does not unless forced.
  for (const Case& c : {Case{31, false, true}, Case{32, false, false}, Case{40, false, false}, Case{32, true, true}}) {
    // The height is given because this test builds no track to read it from.
    Place(1, c.row, 4.5f);
    walker->detectionZone = zone;
    const int before = zone->evaluations;
    walker->RefreshDetectionZone(c.force);
    EXPECT_EQ(zone->evaluations - before, c.evaluated ? 1 : 0) << "row " << c.row << (c.force ? " forced" : "");
    if (c.evaluated) {
      EXPECT_TRUE(ExactlyEquals(zone->lastCell, Vector3(1, 0, static_cast<float>(c.row))));
      EXPECT_EQ(zone->lastHeight, 4.5f);
    }
    Object::DestroyImmediate(walker->gameObject());
  }

  // One row from the player and forced below, so distance cannot be what prevents the evaluation.
  Place(0, 3, 0.0f);
  walker->detectionZone = zone;
  walker->SetZoneUpdatesSuspended(true);
  walker->RefreshDetectionZone(true);
  // Disabled before the suspension is lifted, so the second refresh meets the disabled zone alone
  // as its obstacle.
  zone->set_enabled(false);
  walker->SetZoneUpdatesSuspended(false);
  walker->RefreshDetectionZone(true);
  // The two are those of the loop above: row 31, and row 32 when forced.
  EXPECT_EQ(zone->evaluations, 2) << "neither while suspended nor while the zone is disabled";
  EXPECT_EQ(zone->hideCount, 1) << "clearing the suspension hides the cells";
}

TEST_F(CharacterStatesTest, AMoveCounterFiresOnTheCountedMoveAndStopsListening) {
  auto player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
  // A count of 0 behaves like 1 and fires on the first move. With 5, moves one to four leave it
  // silent and the sixth does not fire it again.
  for (int count : {0, 1, 5}) {
    auto counter = MakePlain<MoveCounter>();
    int fired = 0;
    counter->Start(count, [&] { ++fired; });
    for (int move = 1; move <= 6; ++move) {
      // Raises the event directly, so no track, tween or frame is needed.
      player->RaiseMoved({0, 0, 9}, 0.5f);
      EXPECT_EQ(fired, move >= std::max(count, 1) ? 1 : 0) << "count " << count << ", move " << move;
    }
    EXPECT_EQ(player->Moved.Count(), 0) << "count " << count;
  }
}

// A restart replaces the count, and the counter listens to the character it was started on even when
// another has become the current player since.
TEST_F(CharacterStatesTest, AMoveCounterRestartedCountsOnceAndLeavesTheCharacterItWasStartedOn) {
  auto player = GameObject::Create("Player")->AddComponent<PlayerCharacter>();
  auto counter = MakePlain<MoveCounter>();
  int fired = 0;
  counter->Start(3, [&] { ++fired; });
  player->RaiseMoved({0, 0, 9}, 0.5f);
  // Passing no callback keeps the one from the first start, as the firing further down shows.
  counter->Start(3, nullptr);
  EXPECT_EQ(player->Moved.Count(), 1) << "one handler after the restart";
  player->RaiseMoved({0, 0, 9}, 0.5f);
  player->RaiseMoved({0, 0, 9}, 0.5f);
  // Three moves have passed since the first start but two since the restart, so a count carried
  // over would have fired here.
  EXPECT_EQ(fired, 0) << "the restart counts three moves afresh";

  auto other = GameObject::Create("Other")->AddComponent<PlayerCharacter>();  // now the current player
  ASSERT_TRUE(PlayerCharacter::Current() == other);
  player->RaiseMoved({0, 0, 9}, 0.5f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(player->Moved.Count(), 0) << "the counter leaves the character it hung on";
  // Enough moves to complete another count of three if the counter were still attached.
  for (int i = 0; i < 3; ++i) player->RaiseMoved({0, 0, 9}, 0.5f);
  EXPECT_EQ(fired, 1);
}

}  // namespace
