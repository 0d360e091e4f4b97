// A scene loaded during the alarm: nothing of the past scene's guards acts in the new one (their watched
// cells, move, noise and defeat handlers are gone with them) and the new scene's guards walk calm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/noise/noise_emitter.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "scenario_scene.h"

using namespace engine;

namespace {

constexpr float kTolerance = 0.03f;

class ScenarioSceneReloadTest : public ScenarioScene {
 protected:
  // The guard pacing up column 3, and the seconds between its first moves.
  std::vector<float> PacerGaps(const std::string& name) {
    std::vector<float> times = TimesOf(name);
    std::vector<float> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
  void Pacer(const std::string& name) { GuardAt(3, 1, Facing::Forward, {Waypoint(name + "Goal", 3, 6)}, name); }
};

TEST_F(ScenarioSceneReloadTest, TheNewScenesGuardsAreCalmAndThePastScenesHandlersAreGone) {
  // The past scene: a guard watching the lane x = 0 from (0, 6), and a pacer.
  GuardAt(0, 6, Facing::Back, {}, "OldWatcher");
  Pacer("OldPacer");
  Lay(std::vector<std::string>(10, "........."));
  PlacePlayer(-3, 0);
  Step();
  session->StartRun();
  EnemyCharacter::HurryAll();
  int staleDefeats = 0;
  EnemyCharacter::AddDefeatedHandler(EventOwner(), [&](Ref<EnemyCharacter>) { ++staleDefeats; });
  ASSERT_TRUE(RunUntil([&] { return TimesOf("OldPacer").size() == 3; }, 4.0f));
  for (float gap : PacerGaps("OldPacer")) EXPECT_NEAR(gap, 0.7f, kTolerance) << "hurried by the alarm";

  RegisterScene("next", [] {});
  LoadSceneNow("next");
  journal.clear();
  EXPECT_FALSE(EnemyCharacter::hurryAll);
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 0);
  EXPECT_FALSE(PlayerClone::HasMovedHandlers());

  // The new scene: the same floor, a pacer, and the player in the lane the old watcher watched.
  BuildScene();
  Pacer("NewPacer");
  Lay(std::vector<std::string>(10, "........."));
  PlacePlayer(0, 2);
  Step();
  session->StartRun();
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 1) << "only the new guard listens";

  for (int i = 0; i < 3; ++i) {
    Press(KeyCode::UpArrow);
    RunFor(0.7f);
  }
  EXPECT_TRUE(ExactlyEquals(PlayerCell(), Vector3(0, 0, 5)));
  EXPECT_FALSE(session->isOver) << "no cell of the past scene's guard watches (0, 4) or (0, 5)";
  // A clone's moves reach no past guard either.
  Ref<PlayerClone> clone = ClonePowerUp::StartClone(Vector3(-1, 0, 5));
  ASSERT_NE(clone, nullptr);
  Step();
  Press(KeyCode::UpArrow);
  RunFor(0.7f);
  EXPECT_TRUE(ExactlyEquals(PlayerCharacter::CurrentCell(), Vector3(-1, 0, 6)));
  ClonePowerUp::EndClone(false);

  ASSERT_TRUE(RunUntil([&] { return TimesOf("NewPacer").size() >= 3; }, 4.0f));
  for (float gap : PacerGaps("NewPacer")) EXPECT_NEAR(gap, 1.0f, kTolerance) << "not hurried";

  Noise(3, 4, 20);
  EXPECT_EQ(NoiseEmitter::NoiseHandlerCount(), 0) << "the new guard went down";
  EXPECT_EQ(staleDefeats, 0) << "the past scene's defeat handler is gone";
}

}  // namespace
