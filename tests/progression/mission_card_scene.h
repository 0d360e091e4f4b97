#pragma once
// Mission cards on a small scene: the sound manager with its clips, the coin gain label, a mission manager
// that has refreshed, and cards made for its slots, with helpers to put a mission of a chosen progress in a
// slot, to read the mission file back and to count what was played.
#include <memory>
#include <string>

#include "../support/game_fixture.h"
#include "core/audio/sound_manager.h"
#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/clr/date_time.h"
#include "engine/persist/file_io.h"
#include "progression/missions/mission_kinds.h"
#include "progression/missions/mission_manager.h"
#include "progression/missions/mission_panel.h"
#include "progression/missions/mission_records.h"
#include "progression/missions/mission_store.h"
#include "ui/hud/coin_gain_label.h"

class MissionCardScene : public GameFixture {
 protected:
  static constexpr float kClipLength = 0.4f;

  engine::Ref<SoundManager> sound;
  engine::Ref<CoinGainLabel> gain;
  engine::Ref<MissionManager> manager;
  // The amounts of every CoinsChanged raised.
  std::vector<int> coinsChanged;
  int saves = 0;

  void SetUp() override {
    GameFixture::SetUp();
    engine::AudioLog::Current().SetRecording(true);
    engine::DateTime::SetNowForTests(engine::DateTime(2026, 3, 4, 10, 0, 0));
    auto bus = EventBus::Instance();
    bus->AddListener(GameEventId::CoinsChanged, GameEventCallback::Of(engine::EventOwner(), [this](GameEvent& e) {
                       coinsChanged.push_back(e.GetParam<int>(EventKeys::Amount));
                     }));
    bus->AddListener(GameEventId::MissionsStored,
                     GameEventCallback::Of(engine::EventOwner(), [this](GameEvent&) { ++saves; }));
    auto soundObject = engine::GameObject::Create("Sound");
    soundObject->AddComponent<engine::AudioSource>();
    sound = soundObject->AddComponent<SoundManager>();
    sound->interfaceClip = Clip("Audio/interface");
    sound->coinClip = Clip("Audio/coin");
    sound->rewardClip = Clip("Audio/reward");
    sound->missionCompleteClip = Clip("Audio/mission_complete");
    auto gainObject = engine::GameObject::Create("Gain");
    gain = gainObject->AddComponent<CoinGainLabel>();
    gain->text = gainObject->AddComponent<engine::Text>();
    StartManager();
  }

  // A start of the game: a fresh manager reads the mission file; the one before it is gone.
  void StartManager() {
    if (manager != nullptr) engine::Object::DestroyImmediate(manager->gameObject());
    manager = engine::GameObject::Create("Missions")->AddComponent<MissionManager>();
    Step();
  }

  engine::Ref<engine::AudioClip> Clip(const std::string& name, float length = 0.2f) {
    engine::Object& clip = engine().AdoptAsset(std::make_unique<engine::AudioClip>(name, length));
    return engine::Ref<engine::AudioClip>(static_cast<engine::AudioClip*>(&clip));
  }
  static int OneShots(const std::string& clip) {
    return engine::AudioLog::Current().Count(engine::AudioEvent::Kind::PlayOneShot, clip);
  }

  // A pickup mission of `count` out of `target` paying `reward`, in the slot (1, 2 or 3).
  engine::Ptr<PickupCountMission> PutMission(int slot, int count, int target, int reward, bool claimed = false) {
    auto mission = Mission::Create<PickupCountMission>();
    mission->SetTarget(target);
    mission->count = count;
    mission->done = count >= target;
    mission->rewardClaimed = claimed;
    mission->SetReward(engine::MakePlain<Reward>(reward));
    mission->SetPeriod(engine::DateTime::Now() - engine::TimeSpan(1, 0, 0), engine::TimeSpan(4, 0, 0));
    (slot == 1 ? manager->slotMission1 : slot == 2 ? manager->slotMission2 : manager->weeklyMission) = mission;
    return mission;
  }

  // A card for the slot with every part it shows.
  engine::Ref<MissionPanel> Card(int slot, const std::string& name = "Card") {
    auto go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto card = go->AddComponent<MissionPanel>();
    card->slot = slot;
    card->descriptionText = Part(go, "Description")->AddComponent<engine::Text>();
    card->timeLeftText = Part(go, "TimeLeft")->AddComponent<engine::Text>();
    card->progressBar = Part(go, "Bar")->AddComponent<engine::Slider>();
    card->completedObject = Part(go, "Completed");
    card->completionClip = Clip("Audio/fill", kClipLength);
    card->rewardObject = Part(go, "Reward");
    card->rewardParticles = card->rewardObject->AddComponent<engine::ParticleSystem>();
    card->flareObject = Part(go, "Flare");
    card->rewardFlare = card->flareObject->AddComponent<engine::LensFlare>();
    go->SetActive(true);
    return card;
  }

  static MissionSaveData MissionFile() {
    auto bytes = engine::ReadFileBytes(MissionStore::FilePath());
    if (!bytes) return {};
    return ReadMissionFile(*bytes);
  }

 private:
  static engine::Ref<engine::GameObject> Part(const engine::Ref<engine::GameObject>& card, const std::string& name) {
    auto part = engine::GameObject::Create(name);
    part->transform()->SetParent(card->transform());
    return part;
  }
};
