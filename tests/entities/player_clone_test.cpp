// The clone, started directly: it takes the player's place as the current player, moves with its own
// move event and row count, and when it ends (caught, or its time up) the real player is current again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/transform.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "player_scene.h"

using namespace engine;

namespace {

// Drives a clone through ClonePowerUp::StartClone and EndClone while the real player waits on cell
// (0, 2) of a twelve-row track. SetUp writes a name into moved from the moved event of each class,
// so a test can tell whose event fired and in what order. The settle helpers wait out the tweens
// of the clone or the player before cells are compared. Ending the clone, by EndClone or Caught,
// hands the current place back within the call, with no frame in between. The current and waiting
// players are read through static calls, while furthestRow is kept on each character.
const Vector2 kPress(100, 100);

class PlayerCloneTest : public PlayerScene {
 protected:
  Ref<PlayerClone> clone;
  std::vector<std::string> moved;

  void SetUp() override {
    PlayerScene::SetUp();
    Track(std::vector<std::string>(12, "........."));
    PlacePlayer(0, 2);
    Step();
    PlayerClone::AddMovedHandler(EventOwner(), [this] { moved.push_back("clone"); });
    PlayerCharacter::AddMovedHandler(EventOwner(), [this] { moved.push_back("player"); });
  }

  // Puts the clone on (0, 3), the cell ahead of the waiting player, and attaches its model before
  // the Step, so that the clone has it when that frame runs.
  void StartClone() {
    clone = ClonePowerUp::StartClone(Vector3(0, 0, 3));
    ASSERT_NE(clone, nullptr);
    clone->model = GameObject::Create("CloneModel");
    clone->model->transform()->SetParent(clone->transform(), false);
    Step();
  }
  bool CloneSettle() {
    return RunUntil([this] { return !tween::IsTweening(clone->gameObject()); }, 3.0f);
  }
};

TEST_F(PlayerCloneTest, TheCloneTakesThePlayersPlaceAndSwipesMoveOnlyTheClone) {
  StartClone();
  EXPECT_TRUE(PlayerCharacter::Current() == clone);
  EXPECT_TRUE(ClonePowerUp::WaitingPlayer() == player);
  EXPECT_TRUE(clone->waitingPlayer == player);
  EXPECT_FALSE(player->enabled());
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 3)));
  EXPECT_EQ(moved.size(), 0u) << "the clone's wake keeps the move listeners";

  input().Tap(kPress);
  // The tap needs frames to be read and to begin a move. Until then nothing tweens on the clone,
  // and CloneSettle could report success with the clone still on row 3.
  RunFor(0.1f);
  ASSERT_TRUE(CloneSettle());
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 4)));
  EXPECT_EQ(PlayerCell().z, 2.0f) << "the waiting player does not read the touch";
  EXPECT_EQ(moved, (std::vector<std::string>{"clone", "player"})) << "the clone's event first";
}

TEST_F(PlayerCloneTest, ACaughtCloneEndsTheCloneNotTheRun) {
  session->StartRun();
  StartClone();
  // Recording begins after the run and the clone have started, so whatever lands in events comes
  // from the catch.
  Record({GameEventId::RunHalted, GameEventId::PlayerCaught});

  clone->Caught();
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 2))) << "the player resumes where it waited";
  EXPECT_TRUE(ClonePowerUp::WaitingPlayer() == nullptr);
  EXPECT_TRUE(player->enabled());
  EXPECT_FALSE(session->isOver);
  EXPECT_TRUE(events.empty());
  Step();
  EXPECT_TRUE(clone == nullptr) << "the clone is gone";

  ASSERT_TRUE(PlayerSettle()) << "the bump in place";
  // The bump in place raises the player's moved event as well. It is dropped here, so the list
  // holds just the forward move from row 2 to row 3.
  moved.clear();
  player->MoveForward();
  ASSERT_TRUE(PlayerSettle());
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 3))) << "the run goes on";
  EXPECT_EQ(moved, std::vector<std::string>{"player"});
}

TEST_F(PlayerCloneTest, ACloneThatLastsItsTimeLeavesThePlayerWhereItStood) {
  StartClone();
  clone->MoveRight();
  ASSERT_TRUE(CloneSettle());
  moved.clear();

  // With true the player takes over the clone's cell: the clone stepped from (0, 3) to (1, 3), so
  // the player goes from (0, 2) to (1, 3). With false it stays where it waited.
  ClonePowerUp::EndClone(true);
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(1, 0, 3)));
  EXPECT_TRUE(player->enabled());
  ASSERT_TRUE(PlayerSettle());
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(1, 0, 3)));
  EXPECT_EQ(moved, std::vector<std::string>{"player"}) << "the bump in place raises the player's move";
}

TEST_F(PlayerCloneTest, TheCloneCountsItsOwnRows) {
  std::vector<int> paid;
  EventBus::Instance()->AddListener(GameEventId::ScoreAdded, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) {
    paid.push_back(e.GetParam<int>(EventKeys::Amount));
  }));
  // A count above the rows the clone will reach tells the two counts apart: were it shared, rows 4
  // and 5 would pay nothing and paid would stay empty.
  player->furthestRow = 8;
  StartClone();
  EXPECT_EQ(clone->furthestRow, 3);
  clone->MoveForward();  // row 3 to 4: past the clone's 3, though short of the player's 8
  ASSERT_TRUE(CloneSettle());
  clone->MoveForward();
  ASSERT_TRUE(CloneSettle());
  EXPECT_EQ(paid, (std::vector<int>{1, 1}));
  EXPECT_EQ(clone->furthestRow, 5);

  ClonePowerUp::EndClone(false);
  EXPECT_EQ(player->furthestRow, 8) << "the player's count is untouched";
}

TEST_F(PlayerCloneTest, ACloneSpawnedFurtherOnCountsItsRowsFromWhereItSpawned) {
  std::vector<int> paid;
  EventBus::Instance()->AddListener(GameEventId::ScoreAdded, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) {
    paid.push_back(e.GetParam<int>(EventKeys::Amount));
  }));
  clone = ClonePowerUp::StartClone(Vector3(0, 0, 9));
  ASSERT_NE(clone, nullptr);
  Step();
  EXPECT_EQ(clone->furthestRow, 9);
  // From row 9 these moves lead to row 8, sideways along row 8, back to row 9 and on to row 10.
  // The last one alone passes furthestRow, so a single 1 is paid.
  for (auto move : {&CharacterBase::MoveBack, &CharacterBase::MoveLeft, &CharacterBase::MoveForward,
                    &CharacterBase::MoveForward}) {
    (clone.Get()->*move)();
    ASSERT_TRUE(CloneSettle());
  }
  EXPECT_EQ(paid, (std::vector<int>{1})) << "back and side pay nothing, and forward only past row 9";
  EXPECT_EQ(clone->furthestRow, 10);
}

TEST_F(PlayerCloneTest, AMoveThePlayerBeganDoesNotTakeTheCurrentCellFromTheClone) {
  // This move is still under way when the clone takes over. It does finish, on x = -1, but the
  // player is no longer current by then, so its end must neither write the current cell nor raise
  // the moved event.
  player->MoveLeft();
  StartClone();
  moved.clear();
  ASSERT_TRUE(PlayerSettle());
  EXPECT_EQ(PlayerCell().x, -1.0f);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 3)));
  EXPECT_TRUE(moved.empty()) << "no move of the current player finished";
  EXPECT_TRUE(PlayerCharacter::Current() == clone);
}

TEST_F(PlayerCloneTest, ASecondCloneIsRefusedAndASecondEndDoesNothing) {
  StartClone();
  const int before = log().Count(LogLevel::Error);
  EXPECT_TRUE(ClonePowerUp::StartClone(Vector3(1, 0, 3)) == nullptr);
  EXPECT_TRUE(PlayerCharacter::Current() == clone);
  EXPECT_GT(log().Count(LogLevel::Error), before);
  ClonePowerUp::EndClone(false);
  ASSERT_TRUE(PlayerCharacter::Current() == player);
  const int afterEnd = log().Count(LogLevel::Error);
  // Counted after the first end, so the tween of its bump is already included and a second bump
  // would show as a higher number.
  const int bumps = tween::RunningCount();
  ClonePowerUp::EndClone(true);
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 2))) << "no swap to a clone that is gone";
  EXPECT_EQ(tween::RunningCount(), bumps) << "no second bump in place";
  EXPECT_EQ(log().Count(LogLevel::Error), afterEnd) << "not even a log line";
}

TEST_F(PlayerCloneTest, ASceneLoadDuringACloneLeavesNoWaitingPlayer) {
  StartClone();
  RegisterScene("next", [] { GameObject::Create("Empty"); });
  // EndClone is not called: the load itself has to clear the current player, the waiting player
  // and the handlers that SetUp added to both moved events.
  LoadSceneNow("next");
  EXPECT_TRUE(ClonePowerUp::WaitingPlayer() == nullptr);
  EXPECT_TRUE(PlayerCharacter::Current() == nullptr);
  EXPECT_FALSE(PlayerClone::HasMovedHandlers());
  EXPECT_FALSE(PlayerCharacter::HasMovedHandlers());
}

}  // namespace
