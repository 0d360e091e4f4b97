// The player: its wake and start, the row score, the step report, what a move onto a gate, a guard or
// another actor does, the cells it may enter, the catch, and the class-wide state across a scene load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/loop/time.h"
#include "entities/pickers/cell_target_picker.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "player_scene.h"

using namespace engine;

namespace {

// The five parameters of an enemy encounter event. RecordEncounters fills it by position, so the
// order of the fields must match the order of the reads there.
struct Encounter {
  int guardType;
  int guardAction;
  int playerAction;
  bool hidden;
  bool dashing;
};

class PlayerCharacterTest : public PlayerScene {
 protected:
  std::vector<int> paid;
  std::vector<Encounter> encounters;

  // Open floor of nine columns, x from -4 to 4, with column 0 as the fifth character of each row.
  void Floor(int rows = 12) { Track(std::vector<std::string>(rows, ".........")); }
  // Keeps the amounts paid from this call on, in order. Events raised earlier are missed, so it is
  // called after the player has been placed and has started.
  void RecordScore() {
    EventBus::Instance()->AddListener(GameEventId::ScoreAdded, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
      paid.push_back(e.GetParam<int>(EventKeys::Amount));
    }));
  }
  // The two states travel in the event as CellCode, so they are read as that type and turned into
  // int for the comparisons.
  void RecordEncounters() {
    EventBus::Instance()->AddListener(GameEventId::EnemyEncounter, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) {
      encounters.push_back({e.GetParam<int>(EventKeys::EnemyKind), static_cast<int>(e.GetParam<CellCode>(EventKeys::EnemyState)),
                            static_cast<int>(e.GetParam<CellCode>(EventKeys::PlayerState)),
                            e.GetParam<bool>(EventKeys::PlayerStateFlag), e.GetParam<bool>(EventKeys::PlayerFlag)});
    }));
  }
};

// Splits what happens on waking from what waits for the first step. Activating the object makes it
// current, sets the cell and switches model and marker at once; the height, the moved event and
// the idle blink are checked after Step.
TEST_F(PlayerCharacterTest, WakingMakesItCurrentAndStartPutsItOnTheTrack) {
  Floor();
  auto go = GameObject::Create("Player");
  go->transform()->set_position({18, 50, 27});
  auto marker = GameObject::Create("Marker");
  auto model = GameObject::Create("Model");
  // The model starts hidden and the marker shown, so both checks after the wake prove a change.
  model->SetActive(false);
  // The wake waits until the object is active, so the fields are set first, as scene data would.
  go->SetActive(false);
  player = go->AddComponent<PlayerCharacter>();
  player->stealthMarker = marker;
  player->model = model;
  go->SetActive(true);
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  // Cells are nine units wide and the position is rounded: 18 / 9 = 2, 50 / 9 = 5.56 gives 6, and
  // 27 / 9 = 3.
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(2, 6, 3)));
  EXPECT_TRUE(model->activeSelf()) << "the model is shown";
  EXPECT_FALSE(marker->activeSelf()) << "the stealth marker is hidden";

  Step();
  EXPECT_EQ(go->transform()->position().y, track->GetHeight(2, 6, 3)) << "y from the track, x and z kept";
  EXPECT_EQ(go->transform()->position().x, 18.0f);
  EXPECT_TRUE(player->movedEvent != nullptr);
  EXPECT_TRUE(player->IsInvoking("SquashBlink")) << "the idle blink runs";

  // A new squash starts a new tween, so a changed id is the sign that the key was taken.
  const int idleBefore = player->idleTweenId;
  input().PressKey(KeyCode::I);
  Step();
  EXPECT_NE(player->idleTweenId, idleBefore) << "the I key squashes the model";
}

// A row counts when current row plus offset lies past the furthest one. From row 2 with furthest
// 3, one step reaches 3 and pays nothing; from row 3 it reaches 4 and pays 1. From row 9 with
// furthest 10, two rows reach 11 and pay the full 2, although just one of them is new. A negative
// offset pays nothing and leaves the furthest row alone.
TEST_F(PlayerCharacterTest, RowScoreIsTheForwardOffsetPaidOnlyPastTheFurthestRow) {
  Floor(14);
  PlacePlayer(0, 9);
  Step();
  RecordScore();
  struct Case {
    int row, furthest, rows;
    int expectPaid;  // -1: nothing
    int expectFurthest;
  };
  for (const Case& c : {Case{2, 3, 1, -1, 3}, Case{3, 3, 1, 1, 4}, Case{9, 10, 2, 2, 11}, Case{9, 10, 1, -1, 10},
                        Case{9, 10, -1, -1, 10}}) {
    paid.clear();
    player->transform()->set_position({0, 0, static_cast<float>(c.row) * 9});
    // The transform is set by hand and no step runs before AddRowScore, so the class-wide cell has
    // to be brought up to date here.
    PlayerCharacter::UpdateCurrentCell(player);
    player->furthestRow = c.furthest;
    player->AddRowScore(c.rows);
    EXPECT_EQ(paid, c.expectPaid < 0 ? std::vector<int>{} : std::vector<int>{c.expectPaid})
        << "row " << c.row << " furthest " << c.furthest << " rows " << c.rows;
    EXPECT_EQ(player->furthestRow, c.expectFurthest) << "row " << c.row << " rows " << c.rows;
  }

  // The same through real moves: a two-row dash from row 9, then a step back and one forward again.
  player->transform()->set_position({0, track->GetHeight(0, 0, 9), 81});
  PlayerCharacter::UpdateCurrentCell(player);
  // The dash to row 11 passes 10 and pays 2. Stepping back to 10 and forward to 11 again does not
  // get past 11, and the step to the left gains no row, so that 2 remains the single payment.
  player->furthestRow = 10;
  paid.clear();
  player->TryMoveForward();
  ASSERT_TRUE(PlayerSettle());
  EXPECT_EQ(PlayerCell().z, 11.0f);
  for (auto move : {&CharacterBase::MoveBack, &CharacterBase::MoveForward, &CharacterBase::MoveLeft}) {
    (player.Get()->*move)();
    ASSERT_TRUE(PlayerSettle());
  }
  EXPECT_EQ(paid, std::vector<int>{2});
  EXPECT_EQ(player->furthestRow, 11);
}

// A refused dash gains no row, so it pays none; the dash that goes through pays its rows once.
TEST_F(PlayerCharacterTest, ADashThatEndsInABumpPaysNoRows) {
  //     x: -4 -3 -2 -1  0  1  2  3  4
  Track({".........",
         "..._.....",    // -1: a gap at the first cell
         "...H.....",    // -1: then a wall, so the reach ends on the gap and bumps
         "........."});
  // A dash reaches two rows, so from row 0 in column 1 it would end on this guard.
  PlaceGuard(1, 2, false);  // 1: an immune guard on the dash's target
  RecordScore();
  struct Case {
    const char* what;
    int column;
    float endRow;
    std::vector<int> paid;
  };
  // Each column is a lane of its own: -1 has the gap and the wall, 1 the guard, 3 is clear. Both
  // refusals leave the player on row 0 with nothing paid; the clear lane ends on row 2 and pays 2.
  for (const Case& c : {Case{"onto a gap", -1, 0, {}}, Case{"onto an immune guard", 1, 0, {}},
                        Case{"through", 3, 2, {2}}}) {
    PlacePlayer(c.column, 0);
    Step();
    player->furthestRow = 0;
    paid.clear();
    player->TryMoveForward();
    ASSERT_TRUE(PlayerSettle());
    EXPECT_EQ(PlayerCell().z, c.endRow) << c.what;
    EXPECT_EQ(paid, c.paid) << c.what;
    EXPECT_EQ(player->furthestRow, c.paid.empty() ? 0 : 2) << c.what;
    // Removed at once, so that the next case begins with a single player on the track.
    Object::DestroyImmediate(player->gameObject());
  }
}

// The list 6, 6, 22 reads as: the step to the left, the strike during the dash, then the
// encounter. The strike reports a zero offset, and the two rows the dash covers add no further
// report, so a listener that sums the offsets would not see them.
TEST_F(PlayerCharacterTest, EveryStepReportsItsOffsetAndADashStrikesAGuardInPlace) {
  Floor();
  PlacePlayer(0, 2);
  auto guard = PlaceGuard(-1, 3);
  Step();
  Record({GameEventId::PlayerMoved, GameEventId::EnemyEncounter});
  RecordEncounters();
  std::vector<int> states;
  EventBus::Instance()->AddListener(GameEventId::PlayerMoved, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) {
    states.push_back(static_cast<int>(e.GetParam<CellCode>(EventKeys::State)));
  }));

  player->MoveLeft();
  ASSERT_TRUE(PlayerSettle());
  player->TryMoveForward();  // from (-1, 2) over the guard at (-1, 3) to (-1, 4)
  ASSERT_TRUE(PlayerSettle());

  EXPECT_EQ(events, (std::vector<int>{6, 6, 22}));
  ASSERT_EQ(movedOffsets.size(), 2u);
  EXPECT_TRUE(ExactlyEquals(movedOffsets[0], Vector3(-1, 0, 0))) << movedOffsets[0];
  EXPECT_TRUE(ExactlyEquals(movedOffsets[1], Vector3(0, 0, 0))) << "the strike in place reports no offset";
  EXPECT_EQ(states, (std::vector<int>{0, 0}));
  ASSERT_EQ(encounters.size(), 1u);
  EXPECT_TRUE(encounters[0].dashing);
  EXPECT_EQ(guard->tries, 1);
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(-1, 0, 4))) << "the dash goes on to its own target";
}

// The codes are 0 for the run's start, 11 for the gate and 6 for a player move. Step and warp both
// give 0 before 11, but only the step is followed by a 6.
TEST_F(PlayerCharacterTest, TakingAGateStartsTheRunBeforeTheSlowMotion) {
  Floor();
  Step();
  Record({GameEventId::RunStarted, GameEventId::StartGatePassed, GameEventId::PlayerMoved});
  int requestsBefore = 0;
  // -1 means the gate event has not come yet, so a missing event cannot pass for a count of 0.
  int requestsAtTake = -1;
  EventBus::Instance()->AddListener(GameEventId::StartGatePassed, GameEventCallback::Of(EventOwner(), [&](GameEvent&) {
    // Counts the slow motion requests at the very moment the gate is taken. A result of 0 here,
    // with 1 at the end of the case, proves that the request comes after.
    requestsAtTake = slowMotion.requests - requestsBefore;
  }));
  struct Case {
    const char* how;
    int column;
    std::vector<int> events;
  };
  // The two cases use columns far apart, because the test does not take the first gate off the
  // track.
  for (const Case& c : {Case{"step", -2, {0, 11, 6}}, Case{"warp", 2, {0, 11}}}) {
    PlacePlayer(c.column, 2);
    auto gate = Actor<StartGate>("Gate", c.column, 3);
    Step();
    events.clear();
    requestsBefore = slowMotion.requests;
    requestsAtTake = -1;
    const Vector3 gateAt = gate->transform()->position();

    if (std::string(c.how) == "step") player->MoveForward();
    else player->WarpOut(0, 0, 1);
    RunFor(1.0f);

    EXPECT_EQ(events, c.events) << c.how;
    EXPECT_EQ(requestsAtTake, 0) << c.how << ": the gate is taken first";
    EXPECT_EQ(slowMotion.requests - requestsBefore, 1) << c.how;
    EXPECT_EQ(slowMotion.scale, 0.25f);
    EXPECT_EQ(slowMotion.duration, 1.0f);
    EXPECT_TRUE(ExactlyEquals(effects->burstEffect->transform()->position(), gateAt)) << c.how << ": burst at the gate";
    EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(static_cast<float>(c.column), 0, 3))) << c.how;
    Object::DestroyImmediate(player->gameObject());
  }
}

// Each refused move asks the guard once, which makes two tries, and plays one bump. The player
// ends on its old cell, and neither a move nor an encounter is raised nor slow motion requested.
TEST_F(PlayerCharacterTest, AnImmuneGuardIsBumpedByAStepAndAWarpWithoutAnEvent) {
  Floor();
  PlacePlayer(0, 2);
  auto guard = PlaceGuard(0, 3, false);
  Step();
  Record({GameEventId::PlayerMoved, GameEventId::EnemyEncounter});

  player->MoveForward();
  ASSERT_TRUE(PlayerSettle());
  player->WarpOut(0, 0, 1);
  RunFor(1.5f);

  EXPECT_EQ(guard->tries, 2);
  EXPECT_EQ(OneShots("Audio/bump"), 2) << "each refused move is a bump";
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 2)));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(slowMotion.requests, 0);
}

TEST_F(PlayerCharacterTest, DefeatByAStepRaisesOneEncounterWithTheFiveParameters) {
  // The 2 in row 2 lies under the player's first cell. The guards stand on the open rows 3 to 6.
  Track({".........", ".........", "....2....", ".........", ".........", ".........", ".........", "........."});
  PlacePlayer(0, 2);
  struct Case {
    const char* name;
    int hideState, boostStealth, cloakStealth;
    int playerAction;  // what the player last entered, remembered before the move
    bool hidden;
  };
  // The cases form a chain: each step lands on the beaten guard's cell and the next case starts
  // from there. Their order therefore fixes the row each one ends on, 3 + i. Any of the three
  // sources at 2 makes the player count as hidden; with all at 0 it does not.
  const std::vector<Case> cases = {{"hidden in a hide spot", 2, 0, 0, 2, true},
                                   {"cloaked", 0, 0, 2, 0, true},
                                   {"stealth boost", 0, 2, 0, 0, true},
                                   {"in the open", 0, 0, 0, 0, false}};
  std::vector<Ref<ScriptedGuard>> guards;
  for (std::size_t i = 0; i < cases.size(); ++i) guards.push_back(PlaceGuard(0, 3 + static_cast<int>(i)));
  Step();
  RecordEncounters();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    guards[i]->guardType = 3;
    guards[i]->currentAction = 5;
    // Set by hand for each case, because after the first step the player no longer stands on the
    // hide spot.
    player->hideState = c.hideState;
    player->boostStealth = c.boostStealth;
    player->cloakStealth = c.cloakStealth;
    // The event must carry the state from before the move. In the first case that is 2, even
    // though the step ends on open floor.
    player->currentAction = c.playerAction;
    encounters.clear();
    player->MoveForward();
    ASSERT_TRUE(PlayerSettle()) << c.name;
    RunFor(0.5f);
    ASSERT_EQ(encounters.size(), 1u) << c.name;
    EXPECT_EQ(encounters[0].guardType, 3) << c.name;
    EXPECT_EQ(encounters[0].guardAction, 5) << c.name;
    EXPECT_EQ(encounters[0].playerAction, c.playerAction) << c.name;
    EXPECT_EQ(encounters[0].hidden, c.hidden) << c.name;
    EXPECT_FALSE(encounters[0].dashing) << c.name;
    EXPECT_EQ(PlayerCell().z, static_cast<float>(3 + i)) << c.name << ": the player steps onto the guard's cell";
    player->boostStealth = 0;
    player->cloakStealth = 0;
  }
  EXPECT_EQ(slowMotion.requests, 0) << "a step's strike asks for no slow motion of its own";
}

// The reverse of a defeat by a step: no encounter and no move are raised, but one slow motion
// request is made. The offset (1, 0, 2) from (0, 2) lands exactly on the guard's cell, and the
// player ends there.
TEST_F(PlayerCharacterTest, DefeatByAWarpRaisesNoEventAndPlaysTheAttackTwice) {
  Floor();
  PlacePlayer(0, 2);
  auto guard = PlaceGuard(1, 4);
  Step();
  Record({GameEventId::PlayerMoved, GameEventId::EnemyEncounter});
  const Vector3 guardAt = guard->transform()->position();

  player->WarpOut(1, 0, 2);
  RunFor(1.0f);

  EXPECT_EQ(guard->tries, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(OneShots("Audio/attack"), 2) << "the guard's defeat, then the landing";
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(1, 0, 4)));
  EXPECT_EQ(slowMotion.requests, 1);
  EXPECT_EQ(slowMotion.scale, 0.25f);
  EXPECT_EQ(effects->hitEffectA->playCount(), 1);
  EXPECT_TRUE(ExactlyEquals(effects->burstEffect->transform()->position(), guardAt)) << "burst at the guard";
}

// Another actor on the target cell stops the move whatever its kind here; the player kind also
// logs an error, while 2 and 7 are passed over silently.
TEST_F(PlayerCharacterTest, APlayerKindActorRefusesWithAnErrorAndOtherKindsAreIgnored) {
  Floor();
  struct Case {
    int kind;
    int errors;
  };
  for (const Case& c : {Case{ActorKind::Player, 1}, Case{2, 0}, Case{7, 0}}) {
    PlacePlayer(0, 2);
    auto actor = Actor<GridActor>("Other", 0, 3, c.kind);
    Step();
    const int before = log().Count(LogLevel::Error);
    player->MoveForward();
    // Checked straight after the call, with no step between, so even the start of a bump would
    // show.
    EXPECT_FALSE(tween::IsTweening(player->gameObject())) << "kind " << c.kind << ": no move, not even a bump";
    EXPECT_EQ(log().Count(LogLevel::Error) - before, c.errors) << "kind " << c.kind;
    RunFor(0.6f);
    EXPECT_EQ(PlayerCell().z, 2.0f) << "kind " << c.kind;
    // Both the actor and the player go before the next case, which puts new ones on the same two
    // cells.
    track->Actors.Remove(Ref<GridActor>(actor));
    Object::DestroyImmediate(player->gameObject());
  }
}

// Codes 0 to 3 and -3 may be entered. -2 and -1 are known codes that are refused without a word,
// while 4 and -4 are unknown: they are refused too, and each logs one error.
TEST_F(PlayerCharacterTest, TheCellsThePlayerMayEnter) {
  Floor();
  PlacePlayer(0, 2);
  struct Case {
    int code;
    bool walkable;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, true}, Case{-3, true}, Case{-2, false},
                        Case{-1, false}, Case{4, false}, Case{-4, false}}) {
    const int before = log().Count(LogLevel::Error);
    EXPECT_EQ(player->IsWalkable(c.code), c.walkable) << "code " << c.code;
    const bool listed = c.code >= -3 && c.code <= 3;
    EXPECT_EQ(log().Count(LogLevel::Error) - before, listed ? 0 : 1) << "code " << c.code;
  }
}

TEST_F(PlayerCharacterTest, ACaughtPlayerEndsTheRunAndThenRaisesCaught) {
  Floor();
  PlacePlayer(0, 2);
  Step();
  session->StartRun();
  Record({GameEventId::RunHalted, GameEventId::PlayerCaught});
  // Switched off first, so that finding it active afterwards shows the catch effect ran.
  effects->catchObject->SetActive(false);
  // A move still waiting when the player is caught must be dropped, or it would remain to be
  // played after the run has ended.
  player->bufferedMove = Vector3(1, 0, 0);

  player->Caught();

  // 4 is the halt of the run and 23 the catch. A listener to the catch can therefore rely on the
  // run being over already.
  EXPECT_EQ(events, (std::vector<int>{4, 23})) << "game over first, then the catch";
  EXPECT_TRUE(session->isOver);
  EXPECT_TRUE(effects->catchObject->activeSelf()) << "the catch effect ran while the run was still on";
  EXPECT_TRUE(ExactlyEquals(player->bufferedMove, Vector3::zero()));
}

TEST_F(PlayerCharacterTest, TheCloakHidesTheCostumeAndComesOffTheSameCharacter) {
  Floor();
  PlacePlayer(0, 2);
  auto costume = GameObject::Create("Costume");
  player->wornItem = costume->AddComponent<WearableItem>();
  player->cloakObject = GameObject::Create("Cloak");
  player->cloakObject->SetActive(false);
  effects->cloakEffect = GameObject::Create("CloakFx")->AddComponent<ParticleSystem>();
  Step();

  // Entering sets the stealth to 2, takes away both move permissions and swaps the costume for the
  // cloak object. LeaveCloak has to undo each of these on the same character.
  player->EnterCloak();
  EXPECT_EQ(player->cloakStealth, 2);
  EXPECT_FALSE(player->queuePermission);
  EXPECT_FALSE(player->chargePermission);
  EXPECT_FALSE(costume->activeSelf());
  EXPECT_TRUE(player->cloakObject->activeSelf());
  EXPECT_EQ(effects->cloakEffect->playCount(), 1);

  // A clone taking over in between does not move the cloak.
  auto clone = ClonePowerUp::StartClone(Vector3(0, 0, 3));
  player->LeaveCloak();
  // The clone is in play by now, so the reset must reach the player that put the cloak on, not
  // whichever character is active.
  EXPECT_EQ(player->cloakStealth, 0);
  EXPECT_EQ(clone->cloakStealth, 0);
  EXPECT_TRUE(player->queuePermission && player->chargePermission);
  EXPECT_TRUE(costume->activeSelf());
  EXPECT_FALSE(player->cloakObject->activeSelf());
}

TEST_F(PlayerCharacterTest, TheActionButtonTogglesTheLinkedPicker) {
  Floor();
  PlacePlayer(0, 2);
  Step();
  // Without a picker the call leaves a warning and does nothing more that the test looks for; the
  // fixture's player has none linked at this point.
  player->TriggerLinkedAction();
  EXPECT_TRUE(log().Contains("no picker", LogLevel::Warning));

  player->linkedPicker = GameObject::Create("Picker")->AddComponent<CellTargetPicker>();
  player->TriggerLinkedAction();
  EXPECT_TRUE(player->linkedPicker->IsOpen());
  player->TriggerLinkedAction();
  EXPECT_FALSE(player->linkedPicker->IsOpen()) << "a second open closes it";
  player->TriggerLinkedAction();
  // Cancel closes the picker just as a second trigger does, so either may end what the action
  // button opened.
  player->CancelLinkedAction();
  EXPECT_FALSE(player->linkedPicker->IsOpen());
}

TEST_F(PlayerCharacterTest, ASceneLoadLeavesNoClassWideStateOfThePastScene) {
  Floor();
  PlacePlayer(0, 2);
  Step();
  auto listener = GameObject::Create("Listener");
  int heard = 0;
  // One handler is tied to an object in the scene and the next two have no owner. The second kind
  // is not dropped along with any object, so the scene load itself has to clear it.
  PlayerCharacter::AddMovedHandler(EventOwner::Of(*listener), [&] { ++heard; });
  PlayerCharacter::AddMovedHandler(EventOwner(), [&] { ++heard; });
  PlayerClone::AddMovedHandler(EventOwner(), [&] { ++heard; });

  // A bus first used mid-scene keeps the scene's player and its listeners.
  Object::DestroyImmediate(Ref<Object>(EventBus::Instance()->gameObject()));
  // Asking for the instance creates a new bus in place of the destroyed one. That must not be
  // taken for a scene change, so the current player and both handler lists are still there.
  ASSERT_NE(EventBus::Instance(), nullptr);
  EXPECT_TRUE(PlayerCharacter::Current() == player);
  EXPECT_TRUE(PlayerCharacter::HasMovedHandlers());
  EXPECT_TRUE(PlayerClone::HasMovedHandlers());

  RegisterScene("next", [] { GameObject::Create("Empty"); });
  LoadSceneNow("next");
  EXPECT_TRUE(PlayerCharacter::Current() == nullptr);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3::zero()));
  EXPECT_FALSE(PlayerCharacter::HasMovedHandlers()) << "not even a listener without an owner";
  EXPECT_FALSE(PlayerClone::HasMovedHandlers());
  // Raised after the load, both events must find empty lists. `heard` at 0 shows that no handler
  // of the past scene was called.
  PlayerCharacter::RaiseMoved();
  PlayerClone::RaiseMoved();
  EXPECT_EQ(heard, 0);
}

TEST_F(PlayerCharacterTest, ANewPlayerWakesWithoutThePastMoveListeners) {
  Floor();
  PlacePlayer(0, 2);
  Step();
  PlayerCharacter::AddMovedHandler(EventOwner(), [] {});
  PlayerClone::AddMovedHandler(EventOwner(), [] {});
  // PlacePlayer also points `player` at the new character, so the last check compares the current
  // player with the second one. Its wake drops the player handlers added above, while the clone's
  // list is separate and survives.
  PlacePlayer(1, 2, "Second");
  EXPECT_FALSE(PlayerCharacter::HasMovedHandlers());
  EXPECT_TRUE(PlayerClone::HasMovedHandlers()) << "the player's wake clears only its own event";
  EXPECT_TRUE(PlayerCharacter::Current() == player);
}

}  // namespace
