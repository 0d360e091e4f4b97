// A run starts at the gate: the player walks or dashes through a row of linked start gates, which starts
// the run, clears the whole row and asks for the gate's slow motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_scene.h"

using namespace engine;

namespace {

struct GateCase {
  const char* name;
  KeyCode key;
  float holdFor;  // seconds the key stays down
  int fromRow;
  std::vector<int> events;
};

class ScenarioStartGateTest : public ScenarioScene, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ScenarioStartGateTest, PassingTheGateStartsTheRunAndAsksForSlowMotion) {
  const GateCase& c = GetParam();
  std::vector<Ref<StartGate>> gates = {GateAt(-1, 2), GateAt(0, 2), GateAt(1, 2)};
  gates[1]->group = List<Ref<StartGate>>{gates[0], gates[2]};
  gates[0]->group = List<Ref<StartGate>>{gates[1], gates[2]};
  gates[2]->group = List<Ref<StartGate>>{gates[0], gates[1]};
  Lay(std::vector<std::string>(8, "........."));
  for (int x : {-1, 0, 1}) ASSERT_EQ(track->GetCellCode(x, 0, 2), -3);
  PlacePlayer(0, c.fromRow);
  Step();
  Record({GameEventId::TouchReleased, GameEventId::RunStarted, GameEventId::StartGatePassed});

  keys().Down(c.key);
  RunFor(c.holdFor);
  keys().Up(c.key);
  ASSERT_TRUE(RunUntil([&] { return PlayerCell().z >= 3 && !tween::IsTweening(player->gameObject()); }, 3.0f))
      << "the player went through the gate";

  EXPECT_EQ(events, c.events) << "the run starts, then the gate is passed, once";
  EXPECT_TRUE(session->stats->IsRunning());
  EXPECT_EQ(slowMotion.requests, 1);
  EXPECT_EQ(slowMotion.scale, 0.25f);
  EXPECT_EQ(slowMotion.duration, 1.0f);
  for (int x : {-1, 0, 1}) EXPECT_EQ(track->GetCellCode(x, 0, 2), 0) << "column " << x << " is plain floor";
  for (const auto& gate : gates) EXPECT_FALSE(track->Actors.Contains(gate));
}

INSTANTIATE_TEST_SUITE_P(Ways, ScenarioStartGateTest,
                         // Held through the gate's slow motion, which slows the steps onto and off the gate.
                         ::testing::Values(GateCase{"HeldArrow", KeyCode::UpArrow, 2.0f, 0, {0, 11}},
                                           // The charge's release (7) dashes over the gate.
                                           GateCase{"ChargedDash", KeyCode::Space, 1.3f, 1, {7, 0, 11}}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

}  // namespace
