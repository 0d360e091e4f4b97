#pragma once
// Guards on a stretch of track built from text: waypoints, a guard that records where its walks end, the
// cells its moves reach, and the time-scale controller its defeat asks for slow motion.
#include <string>
#include <vector>

#include "character_scene.h"
#include "slow_motion_log.h"
#include "engine/loop/time.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "entities/guards/enemy_character.h"
#include "entities/guards/patrol_waypoint.h"
#include "entities/player/player_character.h"
#include "ui/time/time_scale_controller.h"

// Records the waypoint it arrives at (the end of a walk before any of that waypoint's commands), and when
// each walk step starts that no other step started: one walk chain gives one such step per interval.
class RecordingGuard : public EnemyCharacter {
  ENGINE_OBJECT(RecordingGuard, EnemyCharacter)

 public:
  std::vector<std::string> arrivals;
  std::vector<float> walkSteps;

  void FollowPath() override {
    if (depth_ == 0) walkSteps.push_back(engine::Time::time());
    ++depth_;
    EnemyCharacter::FollowPath();
    --depth_;
  }

  void OnPathEnd() override {
    if (guardState != StateDefeated && commandIndex == 0 && waypointIndex < waypoints.Count() &&
        waypoints[waypointIndex] != nullptr)
      arrivals.push_back(waypoints[waypointIndex]->gameObject()->name());
    EnemyCharacter::OnPathEnd();
  }

 private:
  int depth_ = 0;
};

// A waypoint on the cell, with the commands performed there and the wait after each.
inline engine::Ref<PatrolWaypoint> PlaceWaypoint(const std::string& name, int x, int z, std::vector<int> commands = {},
                                                 float waitTime = 0.0f) {
  auto go = engine::GameObject::Create(name);
  go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
  auto w = go->AddComponent<PatrolWaypoint>();
  w->commands = engine::List<int>(std::move(commands));
  w->waitTime = waitTime;
  return w;
}

struct GuardMove {
  engine::Vector3 cell;
  float at;  // game time
};

class GuardScene : public CharacterScene {
 protected:
  engine::Ref<TimeScaleController> timeScale;
  SlowMotionLog slowMotion;
  engine::Ref<PlayerCharacter> player;
  std::vector<GuardMove> guardMoves;

  // The player stands aside at (4, 0) until a test puts it elsewhere.
  void SetUp() override {
    CharacterScene::SetUp();
    // A waking bus clears the class-wide events and the alarm, so it wakes first, as in a scene.
    EventBus::Instance();
    timeScale = engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleController>();
    slowMotion.Attach();
    auto particles = [](const char* name) {
      return engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
    };
    effects->burstEffect = particles("Burst");
    effects->warpEffect = particles("Warp");
    effects->returnEffect = particles("Return");
    effects->counterObject = engine::GameObject::Create("Counter")->transform();
    auto go = engine::GameObject::Create("Player");
    go->transform()->set_position(GridEntity::CellToWorld(4, 0, 0));
    player = go->AddComponent<PlayerCharacter>();
  }

  void PutPlayer(int x, int z) {
    player->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    PlayerCharacter::UpdateCurrentCell(player);
  }

  engine::Ref<PatrolWaypoint> Waypoint(const std::string& name, int x, int z, std::vector<int> commands = {},
                                       float waitTime = 0.0f) {
    return PlaceWaypoint(name, x, z, std::move(commands), waitTime);
  }

  // A guard on the cell, registered with the track as a chunk would; its Start runs at the next frame.
  // Its cell moves are recorded in guardMoves.
  engine::Ref<RecordingGuard> Guard(int x, int z, std::vector<engine::Ref<PatrolWaypoint>> route = {},
                                    const std::string& name = "Guard") {
    auto go = engine::GameObject::Create(name);
    go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    auto model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    auto guard = go->AddComponent<RecordingGuard>();
    guard->waypoints = engine::List<engine::Ref<PatrolWaypoint>>(std::move(route));
    guard->landClip = Clip("Audio/land");
    track->Actors.Add(guard);
    guard->AddMovedHandler(engine::EventOwner::Of(guard), [this](engine::Vector3 target, float) {
      guardMoves.push_back({engine::Vector3(target.x / 9, 0, target.z / 9), engine::Time::time()});
    });
    return guard;
  }

  static float Yaw(const engine::Ref<EnemyCharacter>& guard) { return guard->transform()->eulerAngles().y; }
  // Seconds between consecutive recorded moves.
  std::vector<float> MoveGaps() const {
    std::vector<float> gaps;
    for (std::size_t i = 1; i < guardMoves.size(); ++i) gaps.push_back(guardMoves[i].at - guardMoves[i - 1].at);
    return gaps;
  }
};
