// Knocking guards out in play: the player strikes a guard from behind by a step or by a dash, and walks
// on through what it watched; a noise knocks out the guards within its range while the others walk on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/noise/noise_emitter.h"
#include "scenario_scene.h"

using namespace engine;

namespace {

class ScenarioKnockOutTest : public ScenarioScene {};

struct StrikeCase {
  const char* name;
  int guardRow;
  KeyCode key;
  float holdFor;
  int landsOn;  // the player's row after the strike
  bool dashing;
};

class ScenarioStrikeTest : public ScenarioKnockOutTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(ScenarioStrikeTest, AStruckGuardGoesDownAndThePlayerWalksOnThroughItsView) {
  const StrikeCase& c = GetParam();
  auto guard = GuardAt(0, c.guardRow, Facing::Forward);
  Lay(std::vector<std::string>(10, "........."));
  PlacePlayer(0, 1);
  Step();
  session->StartRun();
  Record({GameEventId::EnemyEncounter, GameEventId::PlayerCaught});
  std::vector<bool> dashFlags;
  EventBus::Instance()->AddListener(GameEventId::EnemyEncounter, GameEventCallback::Of(EventOwner(), [&](GameEvent& e) {
    dashFlags.push_back(e.GetParam<bool>(EventKeys::PlayerFlag));
  }));

  keys().Down(c.key);
  RunFor(c.holdFor);
  keys().Up(c.key);
  ASSERT_TRUE(RunUntil([&] { return guard->guardState == EnemyCharacter::StateDefeated; }, 3.0f)) << "never struck";
  ASSERT_TRUE(PlayerSettle());

  EXPECT_EQ(events, (std::vector<int>{22}));
  EXPECT_EQ(dashFlags, std::vector<bool>{c.dashing});
  EXPECT_EQ(PlayerCell().z, static_cast<float>(c.landsOn));
  EXPECT_FALSE(track->Actors.Contains(guard));
  EXPECT_EQ(slowMotion.requests, 1);
  EXPECT_EQ(slowMotion.scale, 0.25f);
  EXPECT_EQ(slowMotion.duration, 1.0f);

  // On through the two cells it watched, and one more.
  for (int i = 0; i < 3; ++i) {
    Press(KeyCode::UpArrow);
    RunFor(0.7f);
  }
  EXPECT_EQ(PlayerCell().z, static_cast<float>(c.landsOn + 3));
  EXPECT_FALSE(session->isOver) << "a knocked-out guard watches nothing";
  EXPECT_EQ(events, (std::vector<int>{22}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScenarioStrikeTest,
    ::testing::Values(StrikeCase{"Step", 3, KeyCode::UpArrow, 0.7f, 3, false},
                      StrikeCase{"DashOnto", 3, KeyCode::Space, 1.3f, 3, true},
                      // A guard passed over is struck in place; the dash goes on to its own end.
                      StrikeCase{"DashOver", 2, KeyCode::Space, 1.3f, 3, true}),
    [](const ::testing::TestParamInfo<StrikeCase>& info) { return info.param.name; });

TEST_F(ScenarioKnockOutTest, ANoiseKnocksOutTheGuardsWithinItsRangeAndTheOthersWalkOn) {
  struct Placed {
    const char* name;
    int x, z;
    bool out;
  };
  // The noise sounds on (0, 5) with range 3; every guard paces two cells along x.
  const std::vector<Placed> placed = {{"In3x", 3, 5, true},  {"Out4x", -4, 5, false}, {"In3z", 0, 8, true},
                                      {"Out4z", 0, 9, false}, {"InDiagonal", -3, 2, true}, {"Out4Diagonal", 4, 1, false}};
  std::vector<Ref<EnemyCharacter>> guards;
  for (const Placed& p : placed) {
    const int toward = p.x > 0 ? p.x - 2 : p.x + 2;
    guards.push_back(GuardAt(p.x, p.z, Facing::Back, {Waypoint(std::string(p.name) + "A", toward, p.z)}, p.name));
  }
  Lay(std::vector<std::string>(12, "........."));
  PlacePlayer(4, 11);
  Step();
  session->StartRun();
  RunFor(0.5f);  // every guard still on its post

  Noise(0, 5, 3);
  journal.clear();
  RunFor(3.0f);

  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(guards[i]->guardState == EnemyCharacter::StateDefeated, placed[i].out) << placed[i].name;
    EXPECT_EQ(CellsOf(placed[i].name).empty(), placed[i].out) << placed[i].name << ": only the others walk on";
  }
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 3) << "the knocked-out guards hear no more";
  EXPECT_FALSE(session->isOver);
}

}  // namespace
