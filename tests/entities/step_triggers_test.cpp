// The floor tiles: a tile fires only for a finished move that ends on its cell, a buff stays on the
// character that stepped on it for its points and comes off that character even when the clone acted in
// between, and the alarm hurries every guard until the first step of the player after 15 points, which
// once the clone that set it off has gone is a step of the player taking over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/triggers/alarm_trigger.h"
#include "entities/triggers/controls_invert_trigger.h"
#include "entities/triggers/heavy_step_trigger.h"
#include "entities/triggers/third_buff_trigger.h"
#include "power_up_scene.h"

using namespace engine;

namespace {

// Tiles hear of finished moves through the player's moved handlers, and one that fires adds an
// entry to the static list StepTrigger::Effects(). Each entry counts points from the session's
// score, so the run is started in SetUp, before any tile is stepped on. A buff is checked when the
// character that carries it starts a step, whereas the alarm ends as soon as the score is reached.
// Clones are used to put another character in control in between, which shows whose moves and
// whose buff count.
class StepTriggersTest : public PowerUpScene {
 protected:
  void SetUp() override {
    PowerUpScene::SetUp();
    effects->alarmOverlay = GameObject::Create("AlarmOverlay");
    effects->alarmOverlay->AddComponent<Image>();
    effects->alarmAudio = GameObject::Create("AlarmAudio")->AddComponent<AudioSource>();
    // Off, so that isPlaying later proves the alarm started the sound and not the scene.
    effects->alarmAudio->playOnAwake = false;
    effects->alarmAudio->loop = true;
    effects->alarmAudio->clip = Clip("Audio/alarm");
    effects->buffEffect = GameObject::Create("BuffFx")->AddComponent<ParticleSystem>();
    Track(std::vector<std::string>(30, "........."));
    PlacePlayer(0, 4);
    Step();
    session->StartRun();
  }

  template <class T>
  Ref<T> Tile(int x, int z) {
    auto go = GameObject::Create(std::string(T::StaticType().name) + " " + std::to_string(x) + "," + std::to_string(z));
    go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    auto tile = go->template AddComponent<T>();
    // The frame lets the tile start listening before the test makes its next move.
    Step();
    return tile;
  }

  // The move is a pointer to a CharacterBase member, so the same helper drives the player and a
  // clone.
  void Walk(const Ref<PlayerCharacter>& who, void (CharacterBase::*move)()) {
    (who.Get()->*move)();
    // Tiles fire on finished moves, so both the tween and the step must be over before a test
    // looks. A timeout fails the test, but the assertion returns only from this helper and the
    // caller runs on.
    ASSERT_TRUE(RunUntil([&] { return !tween::IsTweening(who->gameObject()) && !who->IsStepping(); }, 3.0f));
  }
  void Walk(void (CharacterBase::*move)()) { Walk(player, move); }

  Ref<PlayerCharacter> StartClone(int seconds) {
    Hold<ClonePowerUp>(seconds);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(slot->UsePowerUp());
    Step();  // the clone wakes and starts
    // While the clone acts it is the current character; callers check that it is not the player.
    return PlayerCharacter::Current();
  }
};

TEST_F(StepTriggersTest, ATileFiresOnlyForAMoveEndingOnItsCellNeverForADashOverIt) {
  auto tile = Tile<ThirdBuffTrigger>(1, 4);
  // The dash starts at (0, 4) and crosses column 1 without ending there. The steps back to the
  // left then end on the tile.
  player->TryMoveRight();
  ASSERT_TRUE(PlayerSettle());
  ASSERT_GT(PlayerCell().x, 1.0f) << "the dash passed over the tile";
  EXPECT_FALSE(player->HasThirdBuff());
  while (PlayerCell().x > 1.0f) Walk(&CharacterBase::MoveLeft);
  EXPECT_TRUE(player->HasThirdBuff()) << "a step ending on it";
  EXPECT_EQ(StepTrigger::Effects().size(), 1u);
  // Off the tile and on again: the second firing adds its own entry while the first is still
  // counting.
  Walk(&CharacterBase::MoveLeft);
  Walk(&CharacterBase::MoveRight);
  EXPECT_EQ(StepTrigger::Effects().size(), 2u) << "this tile fires on every move that ends on it";
  EXPECT_TRUE(tile->armed);
}

// A tile whose chunk is hidden hears no moves, so tiles passed long ago cost nothing per move; shown again,
// it fires as before.
TEST_F(StepTriggersTest, AHiddenTileHearsNoMovesAndFiresAgainOnceShown) {
  auto tile = Tile<ThirdBuffTrigger>(1, 4);
  tile->gameObject()->SetActive(false);
  Walk(&CharacterBase::MoveRight);
  // Without this check, a player that never reached the cell would also pass as unbuffed.
  ASSERT_EQ(PlayerCell().x, 1.0f);
  EXPECT_FALSE(player->HasThirdBuff()) << "hidden, it does not fire";
  Walk(&CharacterBase::MoveLeft);
  tile->gameObject()->SetActive(true);
  Walk(&CharacterBase::MoveRight);
  EXPECT_TRUE(player->HasThirdBuff()) << "shown again, a step ending on it fires it";
}

// Each buff tile, set to two points: on for the player that stepped on it, and off that same player at
// its first step after the points, the clone's turn in between counting for nothing on it.
struct BuffCase {
  // Also the name that the tile's entry in the effects list must carry.
  std::string kind;
  std::function<Ref<StepTrigger>(Vector3 at)> place;
  std::function<bool(CharacterBase&)> buffed;
  // True for a tile that stays quiet when it is stepped on again.
  bool once;
};

// GoogleTest finds this by argument lookup and prints the kind in failure messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.kind; }

// Returns the base type, so one function type fits all three tiles. It runs no frame, which leaves
// the test time to set stepCount before the tile starts.
template <class T>
Ref<StepTrigger> MakeTile(Vector3 at) {
  auto go = GameObject::Create(T::StaticType().name);
  go->transform()->set_position(at);
  return go->template AddComponent<T>();
}

const BuffCase kBuffs[] = {
    {"third buff", MakeTile<ThirdBuffTrigger>, [](CharacterBase& c) { return c.HasThirdBuff(); }, false},
    {"controls swapped", MakeTile<ControlsInvertTrigger>, [](CharacterBase& c) { return c.IsControlsInverted(); }, true},
    {"heavy steps", MakeTile<HeavyStepTrigger>, [](CharacterBase& c) { return c.IsHeavy(); }, true},
};

class BuffTileTest : public StepTriggersTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(BuffTileTest, EndsOnThePlayerThatSteppedOnItAfterItsPointsThroughAClone) {
  const BuffCase& c = GetParam();
  Ref<StepTrigger> tile = c.place(GridEntity::CellToWorld(0, 0, 5));
  tile->stepCount = 2;
  Step();
  Walk(&CharacterBase::MoveForward);  // onto (0, 5), one point
  ASSERT_TRUE(c.buffed(*player.Get()));
  ASSERT_EQ(StepTrigger::Effects().size(), 1u);
  EXPECT_EQ(StepTrigger::Effects().front().name, c.kind);

  // The clone starts one cell ahead of the player, at (0, 6), and its step right ends at (1, 6).
  // The player takes over there, so a step back and a step left bring it to (0, 5) again.
  Ref<PlayerCharacter> clone = StartClone(1);
  ASSERT_FALSE(clone == player);
  Walk(clone, &CharacterBase::MoveRight);
  EXPECT_FALSE(c.buffed(*clone.Get())) << "the clone never stood on the tile";
  // There is no waiting player once the clone's second is up and the player has control again.
  ASSERT_TRUE(RunUntil([] { return ClonePowerUp::WaitingPlayer() == nullptr; }, 5.0f));
  ASSERT_TRUE(RunUntil([&] { return !tween::IsTweening(player->gameObject()) && !player->IsStepping(); }, 5.0f))
      << "the player's step in place as it takes over";
  EXPECT_TRUE(c.buffed(*player.Get())) << "the clone's moves do not count on the player";

  // A pickup's 100 points right after the tile end it at the first step after their award.
  session->AddScore(100);
  EXPECT_TRUE(c.buffed(*player.Get())) << "the check runs when a step starts";
  Walk(&CharacterBase::MoveBack);  // the player took over where the clone ended, (1, 6)
  EXPECT_FALSE(c.buffed(*player.Get()));
  EXPECT_TRUE(StepTrigger::Effects().empty());
  Walk(&CharacterBase::MoveLeft);
  ASSERT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 5))) << "back on the tile";
  // The tile that is not used up buffs the player a second time; the other two leave it unbuffed.
  EXPECT_EQ(c.buffed(*player.Get()), !c.once) << "whether the tile fires again";
}

// Named by index, since the kinds contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(Kinds, BuffTileTest, ::testing::ValuesIn(kBuffs),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StepTriggersTest, TheHeavyStepTileSlowsThePlayerThreefoldSinksAndTheSwapTilePlaysItsParticles) {
  auto heavy = Tile<HeavyStepTrigger>(0, 5);
  auto swap = Tile<ControlsInvertTrigger>(1, 5);
  Walk(&CharacterBase::MoveForward);
  EXPECT_FLOAT_EQ(player->timeFactorA, 3.0f);
  // The tile is spent after one step, unlike the third buff's tile, which stays armed.
  EXPECT_FALSE(heavy->armed);
  EXPECT_TRUE(heavy->fired);
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(heavy->transform()->localPosition().y, -0.9f) << "the tile sank";
  Walk(&CharacterBase::MoveRight);
  EXPECT_TRUE(player->IsControlsInverted());
  // The single buff effect is moved to the tile that fired: it takes the tile's x and z but has a
  // height of its own.
  const Vector3 fx = effects->buffEffect->transform()->position();
  EXPECT_FLOAT_EQ(fx.x, swap->transform()->position().x);
  EXPECT_FLOAT_EQ(fx.y, -2.5f);
  EXPECT_FLOAT_EQ(fx.z, swap->transform()->position().z);
  EXPECT_TRUE(effects->buffEffect->isPlaying());
}

// The alarm counts its points on the steps of the player that set it off: points picked up in between
// wait for the next step, and the step whose own row score makes them fifteen ends it.
TEST_F(StepTriggersTest, TheAlarmEndsAtTheFirstStepAfterItsFifteenPoints) {
  struct Case {
    const char* what;
    int pointsBefore;  // added with no move, as a pickup adds them
    void (CharacterBase::*step)();
    bool ends;
  };
  const Case cases[] = {
      {"fifteen points, then a step paying none", AlarmTrigger::AlarmPoints, &CharacterBase::MoveLeft, true},
      {"fourteen points, then a step onto a new row", AlarmTrigger::AlarmPoints - 1, &CharacterBase::MoveForward, true},
      {"fourteen points, then a step paying none", AlarmTrigger::AlarmPoints - 1, &CharacterBase::MoveLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyCharacter::ClearHurry();
    const int row = static_cast<int>(PlayerCell().z) + 1;
    auto alarm = Tile<AlarmTrigger>(static_cast<int>(PlayerCell().x), row);
    Walk(&CharacterBase::MoveForward);
    ASSERT_FALSE(alarm->armed) << "set off on row " << row;
    ASSERT_TRUE(EnemyCharacter::hurryAll);
    const int start = StepTrigger::Effects().back().countdown->startScore;
    session->AddScore(start + c.pointsBefore - session->Score());
    EXPECT_TRUE(EnemyCharacter::hurryAll) << "points alone never end it";
    EXPECT_TRUE(effects->alarmAudio->isPlaying());
    Walk(c.step);
    EXPECT_EQ(EnemyCharacter::hurryAll, !c.ends);
    EXPECT_EQ(effects->alarmAudio->isPlaying(), !c.ends) << "the alarm overlay goes with it";
    if (!c.ends) {
      Walk(&CharacterBase::MoveForward);
      EXPECT_FALSE(EnemyCharacter::hurryAll) << "the next step onto a new row";
    }
  }
}

TEST_F(StepTriggersTest, TheAlarmHurriesEveryGuardAndEndsAfterFifteenPointsEvenWhenTheCloneSetItOff) {
  auto first = PlaceGuard(-3, 20);
  auto second = PlaceGuard(3, 25);
  auto alarm = Tile<AlarmTrigger>(0, 6);
  alarm->stepCount = 2;  // the alarm's own length stays 15
  Ref<PlayerCharacter> clone = StartClone(1);
  ASSERT_FALSE(clone == player);
  ASSERT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 5)));
  Walk(clone, &CharacterBase::MoveForward);
  ASSERT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(0, 0, 6)));
  EXPECT_TRUE(EnemyCharacter::hurryAll);
  for (const auto& guard : {first, second})
    EXPECT_FLOAT_EQ(guard->DurationFactor(), guard->timeFactorA * 0.7f) << guard->name();
  EXPECT_TRUE(effects->alarmAudio->isPlaying()) << "the alarm overlay sounds";
  EXPECT_FALSE(alarm->armed);
  ASSERT_TRUE(RunUntil([] { return ClonePowerUp::WaitingPlayer() == nullptr; }, 5.0f));
  ASSERT_TRUE(RunUntil([&] { return !tween::IsTweening(player->gameObject()) && !player->IsStepping(); }, 5.0f))
      << "the player's step in place as it takes over";
  EXPECT_TRUE(EnemyCharacter::hurryAll) << "the clone's end is not the alarm's";

  const int start = StepTrigger::Effects().front().countdown->startScore;
  session->AddScore(start + AlarmTrigger::AlarmPoints - session->Score());
  EXPECT_TRUE(EnemyCharacter::hurryAll) << "the points wait for a step";
  Walk(&CharacterBase::MoveLeft);
  EXPECT_FALSE(EnemyCharacter::hurryAll) << "over at the player's first step after 15 points, the clone gone";
  EXPECT_FALSE(effects->alarmAudio->isPlaying()) << "the alarm overlay went";
  for (const auto& guard : {first, second}) EXPECT_FLOAT_EQ(guard->DurationFactor(), guard->timeFactorA);
  EXPECT_TRUE(StepTrigger::Effects().empty());

  for (int tries = 0; tries < 4 && !ExactlyEquals(PlayerCell(), Vector3(0, 0, 6)); ++tries)
    Walk(PlayerCell().x < 0.0f ? &CharacterBase::MoveRight : &CharacterBase::MoveForward);
  ASSERT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 6)));
  EXPECT_FALSE(EnemyCharacter::hurryAll) << "the alarm sounds once";
}

// Built on the plain fixture, which gives the tile neither the track nor the player that the
// power-up scene sets up.
class LoneStepTriggerTest : public GameFixture {};

TEST_F(LoneStepTriggerTest, ATileWithoutATrackSaysSoAndStillListens) {
  GameObject::Create("Lonely")->AddComponent<ThirdBuffTrigger>();
  Step();
  EXPECT_TRUE(log().Contains("StepTrigger: there is no track to stand on", LogLevel::Error));
  // The missing track is reported but does not stop the tile from registering its move handler.
  EXPECT_TRUE(PlayerCharacter::HasMovedHandlers());
}

}  // namespace
