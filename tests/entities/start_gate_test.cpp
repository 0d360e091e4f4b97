// Taking a start gate: the run starts, the gate and its group leave the track in bursts that outlive
// them by three seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_scene.h"
#include "core/constants/game_constants.h"
#include "core/events/game_event_callback.h"
#include "engine/loop/time.h"
#include "engine/render/particle_system.h"
#include "run/session/game_session.h"
#include "world/gates/start_gate.h"

using namespace engine;

namespace {

// Each test builds gates on row 1 of a small chunk, takes or clears one, and checks what is left
// on the track, in the scene and in the event list. Take raises the events and clears the gate
// with its group; Clear on its own only removes the gate. Clearing turns the cell from -3 to plain
// floor, drops the gate from the track's actors and deactivates it, while its burst is detached to
// play on. The session has to exist and have run a frame before a gate is taken, since its
// statistics show whether the run started.
class StartGateTest : public CharacterScene {
 protected:
  Ref<GameSession> session;
  // Event codes in the order they arrive: "0" for RunStarted and "11" for StartGatePassed.
  std::vector<std::string> events;

  void SetUp() override {
    CharacterScene::SetUp();
    session = GameObject::Create("Session")->AddComponent<GameSession>();
    Step();  // the session creates its statistics
    for (GameEventId id : {GameEventId::RunStarted, GameEventId::StartGatePassed})
      EventBus::Instance()->AddListener(
          id, GameEventCallback::Of(EventOwner(), [this](GameEvent& e) { events.push_back(std::to_string(e.code())); }));
  }
  void TearDown() override {
    // The flag is static and would carry over into later tests. It is reset here because TearDown
    // runs even when an assertion ends the test early.
    GameConstants::inTutorial = false;
    CharacterScene::TearDown();
  }

  // A floor of three rows with a gate on each of the given columns of row 1; each gate has a burst child
  // and a clip unless told otherwise.
  std::vector<Ref<StartGate>> Gates(std::vector<int> columns, bool withBursts = true) {
    chunk = GameObject::Create("Chunk")->AddComponent<TrackChunk>();
    std::vector<Ref<StartGate>> gates;
    for (int x : columns) {
      auto go = GameObject::Create("Gate " + std::to_string(x));
      go->transform()->SetParent(chunk->transform(), false);
      // A cell is 9 units wide, so column -2 lies at x = -18 and row 1 at z = 9.
      go->transform()->set_position(Vector3(x * 9.0f, 0, 9));
      auto gate = go->AddComponent<StartGate>();
      if (withBursts) {
        auto burst = GameObject::Create("Burst " + std::to_string(x));
        // Parented without keeping its world position, the burst sits at the gate's own spot,
        // which is where it must still be once it is detached.
        burst->transform()->SetParent(go->transform(), false);
        gate->burst = burst->AddComponent<ParticleSystem>();
        gate->clip = Clip("Audio/gate");
      }
      gates.push_back(gate);
    }
    chunk->patternText = List<std::string>(std::vector<std::string>(3, "........."));
    // The gates are already in place when the chunk is built and registered; afterwards their
    // cells hold -3.
    chunk->BuildFromText();
    track->RegisterChunk(chunk);
    return gates;
  }
  int Code(int x) { return track->GetCellCode(x, 0, 1); }
};

TEST_F(StartGateTest, TakingAGateOfAGroupOfThreeStartsTheRunAndClearsAllThree) {
  auto gates = Gates({-2, 0, 3});
  // Only the taken gate lists the others; their own groups stay empty, so the clearing must come
  // from its list alone.
  gates[0]->group = List<Ref<StartGate>>{gates[1], gates[2]};
  for (int x : {-2, 0, 3}) ASSERT_EQ(Code(x), -3) << "column " << x;
  ASSERT_EQ(track->Actors.Count(), 3);

  gates[0]->Take();
  EXPECT_EQ(events, (std::vector<std::string>{"0", "11"})) << "the run starts, then the gate is passed";
  EXPECT_TRUE(session->stats->IsRunning());
  for (int x : {-2, 0, 3}) EXPECT_EQ(Code(x), 0) << "column " << x << " is plain floor";
  EXPECT_EQ(track->Actors.Count(), 0);
  EXPECT_TRUE(track->EntityAt(0, 0, 1) == nullptr) << "moves no longer meet a gate";
  // One clip for each cleared gate, not one for the whole group.
  EXPECT_EQ(OneShots("Audio/gate"), 3);
  for (const auto& gate : gates) {
    EXPECT_FALSE(gate->gameObject()->activeSelf()) << gate->gameObject()->name();
    EXPECT_EQ(gate->burst->playCount(), 1) << gate->gameObject()->name();
    EXPECT_TRUE(gate->burst->transform()->parent() == nullptr) << "detached, so it stays visible";
    EXPECT_TRUE(gate->burst->gameObject()->activeInHierarchy());
    EXPECT_TRUE(ExactlyEquals(gate->burst->transform()->position(), gate->transform()->position()));
  }
}

TEST_F(StartGateTest, InTheFirstRunLevelAGateIsPassedWithoutStartingARun) {
  auto gates = Gates({-1, 1});
  gates[0]->group = List<Ref<StartGate>>{gates[1]};
  // The flag drops only the run's start: the passed event still comes and the whole group is still
  // cleared.
  GameConstants::inTutorial = true;
  gates[0]->Take();
  EXPECT_EQ(events, (std::vector<std::string>{"11"}));
  EXPECT_FALSE(session->stats->IsRunning());
  EXPECT_EQ(Code(-1), 0);
  EXPECT_EQ(Code(1), 0);
  EXPECT_EQ(track->Actors.Count(), 0);
}

TEST_F(StartGateTest, AGateListedInItsOwnGroupIsClearedOnce) {
  auto gates = Gates({0, 2});
  // Clearing the gate again through its own list would show as a second play of its burst and a
  // third sound.
  gates[0]->group = List<Ref<StartGate>>{gates[0], gates[1]};
  gates[0]->Take();
  EXPECT_EQ(gates[0]->burst->playCount(), 1);
  EXPECT_EQ(gates[1]->burst->playCount(), 1);
  EXPECT_EQ(OneShots("Audio/gate"), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"0", "11"}));
}

TEST_F(StartGateTest, AGateWithoutABurstLeavesWithoutEffectOrSoundAndSchedulesNothing) {
  auto gates = Gates({0}, false);
  gates[0]->Clear(true);
  EXPECT_EQ(Code(0), 0);
  EXPECT_EQ(track->Actors.Count(), 0);
  EXPECT_FALSE(gates[0]->gameObject()->activeSelf());
  EXPECT_FALSE(gates[0]->IsInvoking("DestroyBurst"));
  // Counts the one-shots of all clips, since this gate was given no clip to ask for by name.
  EXPECT_EQ(AudioLog::Current().Count(AudioEvent::Kind::PlayOneShot), 0);
  EXPECT_TRUE(events.empty()) << "clearing alone raises nothing";
}

TEST_F(StartGateTest, TheBurstObjectIsDestroyedThreeSecondsLater) {
  auto gates = Gates({0});
  // This reference compares equal to null once the object is destroyed, which is how the end is
  // noticed below.
  Ref<GameObject> burst = gates[0]->burst->gameObject();
  gates[0]->Take();
  const float takenAt = Time::time();
  // The gate itself is inactive by now, yet the destruction it scheduled must still happen.
  RunFor(2.9f);
  EXPECT_FALSE(burst == nullptr) << "still there at 2.9 s";
  ASSERT_TRUE(RunUntil([&] { return burst == nullptr; }, 0.5f));
  // The burst goes on a frame boundary, so it may be up to one frame late; the extra 0.001 covers
  // rounding.
  EXPECT_NEAR(Time::time() - takenAt, 3.0f, EngineFixture::kFrame + 1e-3f);
}

}  // namespace
