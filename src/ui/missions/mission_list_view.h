#pragma once
// Keeps the mission panels of a scene current: rebuilt silently when the mission manager announces a
// refreshed set, with effects when the pause screen shows, and their texts ticked once a second of game
// time.
#include "core/events/game_event.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "progression/missions/mission_panel.h"

class MissionListView : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionListView, engine::MonoBehaviour)

 public:
  static constexpr float TextInterval = 1.0f;

  engine::List<engine::Ref<MissionPanel>> panels;
  // Engine time of the last rebuild or text tick.
  float lastRefreshTime = 0;

  static engine::Ref<MissionListView> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<MissionListView>(this); }
  // Listens for refreshed sets, and shows the set at once when the manager has one already.
  void Start() override;
  void Update() override;
  // The listener ends with the view, not with the bus.
  void OnDestroy() override;

  // The pause screen's hook.
  void Refresh() { Rebuild(false); }
  void OnMissionsRefreshed(GameEvent& event);
  void Rebuild(bool silent);
  void UpdateTexts();

  static void Describe(engine::TypeBuilder<MissionListView>& t) {
    t.Field("panels", &MissionListView::panels)
        .Field("lastRefreshTime", &MissionListView::lastRefreshTime)
        .Method("Refresh", &MissionListView::Refresh);
  }

 private:
  inline static engine::Ref<MissionListView> instance_;
};
