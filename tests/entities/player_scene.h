#pragma once
// The player on a stretch of track built from text, with the run session, the time-scale controller, a
// fitted effects host, and the actors its moves meet: start gates, guards whose defeat the test decides,
// and plain actors of any kind. The bus events a test cares about are recorded in order.
#include <string>
#include <vector>

#include "character_scene.h"
#include "slow_motion_log.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "entities/guards/enemy_character.h"
#include "entities/player/player_character.h"
#include "run/session/game_session.h"
#include "ui/time/time_scale_controller.h"
#include "world/gates/start_gate.h"

// A guard whose defeat the test decides. Its defeat plays the current player's attack clip, as every
// guard's does.
class ScriptedGuard : public EnemyCharacter {
  ENGINE_OBJECT(ScriptedGuard, EnemyCharacter)

 public:
  bool defeatable = true;
  int tries = 0;

  bool TryDefeat() override {
    ++tries;
    if (!defeatable) return false;
    defeatable = false;
    if (auto player = PlayerCharacter::Current(); player != nullptr && player->attackClip != nullptr)
      SoundManager::Instance()->PlaySound(player->attackClip);
    return true;
  }
};

class PlayerScene : public CharacterScene {
 protected:
  engine::Ref<GameSession> session;
  engine::Ref<TimeScaleController> timeScale;
  SlowMotionLog slowMotion;
  engine::Ref<PlayerCharacter> player;
  std::vector<int> events;
  std::vector<engine::Vector3> movedOffsets;

  void BuildScene() override {
    CharacterScene::BuildScene();
    timeScale = engine::GameObject::Create("TimeScale")->AddComponent<TimeScaleController>();
    slowMotion.Attach();
    session = engine::GameObject::Create("Session")->AddComponent<GameSession>();
    session->bestText = engine::GameObject::Create("Best")->AddComponent<engine::Text>();
    session->newBestObject = engine::GameObject::Create("NewBest");
    session->resultObject = engine::GameObject::Create("Result");
    session->summaryIcon = engine::GameObject::Create("Summary");
    effects->burstEffect = Particles("Burst");
    effects->hitEffectA = Particles("HitA");
    effects->hitEffectB = Particles("HitB");
    effects->warpEffect = Particles("Warp");
    effects->returnEffect = Particles("Return");
    effects->hitMarker = engine::GameObject::Create("HitMarker");
    effects->counterObject = engine::GameObject::Create("Counter")->transform();
    effects->catchObject = engine::GameObject::Create("Catch");
    effects->playerMarker = engine::GameObject::Create("Marker");
    for (int i = 0; i < 4; ++i) effects->landingBursts.Add(Particles("Landing"));
  }

  // The player on the cell at the track's height; it and the session start at the next frame.
  engine::Ref<PlayerCharacter> PlacePlayer(int x, int z, const std::string& name = "Player") {
    auto go = engine::GameObject::Create(name);
    go->transform()->set_position(engine::Vector3(static_cast<float>(x) * 9, track->GetHeight(x, 0, z),
                                                  static_cast<float>(z) * 9));
    auto model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    player = go->AddComponent<PlayerCharacter>();
    player->model = model;
    player->bumpClip = Clip("Audio/bump");
    player->attackClip = Clip("Audio/attack");
    return player;
  }

  engine::Ref<ScriptedGuard> PlaceGuard(int x, int z, bool defeatable = true) {
    auto guard = Actor<ScriptedGuard>("Guard", x, z);
    guard->defeatable = defeatable;
    return guard;
  }

  // An actor on the cell, registered with the track as a chunk would.
  template <class T>
  engine::Ref<T> Actor(const std::string& name, int x, int z, int kind = -1) {
    auto go = engine::GameObject::Create(name);
    go->transform()->set_position(engine::Vector3(static_cast<float>(x) * 9, track->GetHeight(x, 0, z),
                                                  static_cast<float>(z) * 9));
    auto actor = go->template AddComponent<T>();
    if (kind >= 0) actor->kind = kind;
    track->Actors.Add(actor);
    return actor;
  }

  // Records these ids on the bus, and the offset of every PlayerMoved.
  void Record(std::vector<GameEventId> ids) {
    for (GameEventId id : ids)
      EventBus::Instance()->AddListener(id, GameEventCallback::Of(engine::EventOwner(), [this](GameEvent& e) {
        events.push_back(e.code());
        if (e.code() == static_cast<int>(GameEventId::PlayerMoved))
          movedOffsets.push_back(e.GetParam<engine::Vector3>(EventKeys::Position));
      }));
  }

  engine::Vector3 PlayerCell() { return player->UpdateCell(); }
  bool PlayerSettle(float seconds = 3.0f) {
    return RunUntil([this] { return !engine::tween::IsTweening(player->gameObject()); }, seconds);
  }

 private:
  engine::Ref<engine::ParticleSystem> Particles(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
  }
};
