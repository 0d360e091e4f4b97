#pragma once
// The card that slides in during play whenever one of the three slot missions completes, stays for three
// lengths of the card's completion clip (or pays out when its claim is pressed) and slides away. Its
// handlers on the missions and on the bus end with it.
#include <memory>
#include <utility>
#include <vector>

#include "core/events/game_event.h"
#include "engine/audio/audio_clip.h"
#include "engine/clr/event.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "progression/missions/mission.h"
#include "progression/missions/mission_panel.h"

class MissionCompletionBanner : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionCompletionBanner, engine::MonoBehaviour)

 public:
  engine::Ref<MissionPanel> card;
  engine::Ref<engine::AudioClip> showClip;
  engine::Ref<engine::AudioClip> hideClip;

  static engine::Ref<MissionCompletionBanner> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<MissionCompletionBanner>(this); }
  void Start() override;
  void OnDestroy() override { Unhook(); }

  void Show();
  void Hide();
  void Claim();
  void OnMissionsRefreshed(GameEvent& event);

  static void Describe(engine::TypeBuilder<MissionCompletionBanner>& t);

 private:
  void Hook();
  void Unhook();
  void OnMissionCompleted(int slot);

  std::vector<std::pair<std::weak_ptr<Mission>, engine::Event<>::Token>> hooked_;
  inline static engine::Ref<MissionCompletionBanner> instance_;
};
