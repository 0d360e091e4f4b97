#pragma once
// Play as a user meets it: the player scene with guards as the content authors them (the guard prefab,
// which watches the two cells ahead of it), laid with their waypoints and start gates on a test chunk
// written in the chunks' text form, the player steered by the keys a player presses, and a journal of
// the guards' cell moves on the manual clock.
#include <string>
#include <vector>

#include "../support/key_pad.h"
#include "engine/math/quaternion.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "entities/noise/noise_emitter.h"
#include "guard_scene.h"
#include "player_scene.h"

struct JournalEntry {
  std::string guard;
  engine::Vector3 cell;
  float at;  // game time
};

class ScenarioScene : public PlayerScene {
 protected:
  std::vector<JournalEntry> journal;

  void SetUp() override {
    PlayerScene::SetUp();
    engine::ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");  // with the clips of the audio manifest
  }

  void BuildScene() override {
    // The bus wakes first, as in a game scene: its wake clears the class-wide guard and noise events.
    EventBus::Instance();
    PlayerScene::BuildScene();
    placed_.clear();
  }

  KeyPad& keys() { return KeyPad::Of(engine()); }
  // Down for one frame: one step for an arrow, a tap (a step forward) for space.
  void Press(engine::KeyCode key) {
    keys().Down(key);
    Step();
    keys().Up(key);
  }

  // A guard of the authored prefab on the cell, turned to `facing` (a turn code), walking `route`; it goes
  // under the next laid chunk, and its cell moves go into the journal.
  engine::Ref<EnemyCharacter> GuardAt(int x, int z, int facing, std::vector<engine::Ref<PatrolWaypoint>> route = {},
                                      const std::string& name = "Guard") {
    engine::Ref<engine::GameObject> prefab = engine::Resources::Load<engine::GameObject>("Guards/Guard");
    EXPECT_NE(prefab, nullptr);
    if (prefab == nullptr) return nullptr;
    auto go = engine::Instantiate(prefab, GridEntity::CellToWorld(x, 0, z),
                                  engine::Quaternion::Euler(0, FacingYaw(facing), 0));
    go->set_name(name);
    auto guard = go->GetComponent<EnemyCharacter>();
    guard->waypoints = engine::List<engine::Ref<PatrolWaypoint>>(std::move(route));
    guard->AddMovedHandler(engine::EventOwner::Of(guard), [this, name](engine::Vector3 target, float) {
      journal.push_back({name, engine::Vector3(target.x / 9, 0, target.z / 9), engine::Time::time()});
    });
    placed_.push_back(go);
    return guard;
  }

  engine::Ref<PatrolWaypoint> Waypoint(const std::string& name, int x, int z, std::vector<int> commands = {},
                                       float waitTime = 0.0f) {
    auto waypoint = PlaceWaypoint(name, x, z, std::move(commands), waitTime);
    placed_.push_back(waypoint->gameObject());
    return waypoint;
  }

  // A start gate with its burst, under the next laid chunk (which marks its cell a start-gate cell).
  engine::Ref<StartGate> GateAt(int x, int z) {
    auto go = engine::GameObject::Create("Gate " + std::to_string(x) + "," + std::to_string(z));
    go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    auto gate = go->AddComponent<StartGate>();
    auto burst = engine::GameObject::Create("Burst");
    burst->transform()->SetParent(go->transform(), false);
    gate->burst = burst->AddComponent<engine::ParticleSystem>();
    placed_.push_back(go);
    return gate;
  }

  // A noise of `range` made on the cell, as a decoy's burst makes it.
  engine::Ref<NoiseEmitter> Noise(int x, int z, int range) {
    auto go = engine::GameObject::Create("Decoy");
    go->transform()->set_position(GridEntity::CellToWorld(x, 0, z));
    auto noise = go->AddComponent<NoiseEmitter>();
    noise->visual = engine::GameObject::Create("DecoyVisual");
    noise->burst = engine::GameObject::Create("DecoyBurst")->AddComponent<engine::ParticleSystem>();
    noise->range = range;
    noise->Emit();
    return noise;
  }

  // The test chunk, with every guard, waypoint and gate made since the last one under it.
  void Lay(std::vector<std::string> rows) {
    std::vector<engine::Ref<engine::GameObject>> placed;
    placed.swap(placed_);
    Track(std::move(rows), [&](engine::Ref<TrackChunk> c) {
      for (const auto& object : placed) object->transform()->SetParent(c->transform(), true);
    });
  }

  // The journal of one guard: its cells in order.
  std::vector<engine::Vector3> CellsOf(const std::string& guard) const {
    std::vector<engine::Vector3> cells;
    for (const JournalEntry& e : journal)
      if (e.guard == guard) cells.push_back(e.cell);
    return cells;
  }
  std::vector<float> TimesOf(const std::string& guard) const {
    std::vector<float> times;
    for (const JournalEntry& e : journal)
      if (e.guard == guard) times.push_back(e.at);
    return times;
  }

  static float FacingYaw(int facing) {
    switch (facing) {
      case Facing::Right: return 90.0f;
      case Facing::Back: return 180.0f;
      case Facing::Left: return 270.0f;
      default: return 0.0f;
    }
  }

 private:
  std::vector<engine::Ref<engine::GameObject>> placed_;
};
