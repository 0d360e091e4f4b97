#include "ui/missions/mission_list_view.h"

#include "core/events/event_bus.h"
#include "engine/loop/time.h"
#include "progression/missions/mission_manager.h"

void MissionListView::Start() {
  EventBus::Instance()->AddListener(GameEventId::MissionsRefreshed,
                                    GameEventCallback::Bind(this, &MissionListView::OnMissionsRefreshed));
  // The manager outlives scenes, so its set may have been refreshed before this scene; a manager made here
  // refreshes in this start pass and says so.
  if (MissionManager::Instance()->ready) Rebuild(true);
}

void MissionListView::OnDestroy() {
  // A bus already gone (the game shutting down) holds nothing to remove, and must not be made again.
  if (ServiceSingleton<EventBus>::HasInstance())
    EventBus::Instance()->RemoveListener(GameEventId::MissionsRefreshed,
                                         GameEventCallback::Bind(this, &MissionListView::OnMissionsRefreshed));
}

void MissionListView::Update() {
  if (engine::Time::time() > lastRefreshTime + TextInterval) UpdateTexts();
}

void MissionListView::OnMissionsRefreshed(GameEvent&) { Rebuild(true); }

void MissionListView::Rebuild(bool silent) {
  for (const engine::Ref<MissionPanel>& panel : panels) {
    panel->UpdateTexts();
    panel->Refresh(silent);
  }
  lastRefreshTime = engine::Time::time();
  MissionManager::Instance()->Save();
}

void MissionListView::UpdateTexts() {
  for (const engine::Ref<MissionPanel>& panel : panels) panel->UpdateTexts();
  lastRefreshTime = engine::Time::time();
}
