/*
 * Checks when the mission list rebuilds its cards, when it saves and how often its texts change. A
 * rebuild comes from the view's start, from Refresh and from the MissionsRefreshed event, and of
 * these only Refresh plays the fill effect. Between rebuilds the texts follow game time. The save
 * and sound counts keep growing through a test, so each check compares with the count taken
 * before.
 */
#include "ui/missions/mission_list_view.h"

#include <gtest/gtest.h>

#include "../progression/mission_card_scene.h"
#include "engine/loop/time.h"

using engine::DateTime;
using engine::Ptr;
using engine::Ref;

namespace {

class MissionListViewTest : public MissionCardScene {
 protected:
  Ref<MissionListView> view;

  // A list over a card per slot, started.
  void MakeView(int cards = 3) {
    // The object stays inactive until its panels are filled, so the view starts with a complete
    // list. Slots count from 1 and panels from 0: slot 1 is Panel(0).
    auto go = engine::GameObject::Create("Missions view");
    go->SetActive(false);
    view = go->AddComponent<MissionListView>();
    for (int slot = 1; slot <= cards; ++slot) view->panels.Add(Card(slot, "Card " + std::to_string(slot)));
    go->SetActive(true);
    Step();
  }
  Ref<MissionPanel> Panel(int i) { return view->panels[i]; }
};

TEST_F(MissionListViewTest, ThePauseScreenRebuildsWithEffectsAndARefreshedSetSilently) {
  PutMission(1, 5, 5, 50);
  MakeView();
  // The wait covers the clip and 0.4 s more, so a fill sound that was wrongly started would have
  // been counted.
  RunFor(kClipLength + 0.4f);
  EXPECT_EQ(OneShots("Audio/fill"), 0) << "a scene's first rebuild is silent";

  int before = saves;
  view->Refresh();
  EXPECT_EQ(saves, before + 1) << "a rebuild saves the missions";
  RunFor(kClipLength + 0.4f);
  EXPECT_EQ(OneShots("Audio/fill"), 1);
  EXPECT_TRUE(Panel(0)->completedObject->activeSelf());

  before = saves;
  EventBus::Instance()->Raise(GameEventId::MissionsRefreshed);
  EXPECT_EQ(saves, before + 1);
  RunFor(kClipLength + 0.4f);
  EXPECT_EQ(OneShots("Audio/fill"), 1) << "the refreshed set rebuilds silently";
}

TEST_F(MissionListViewTest, ThePanelsFollowARefreshedSet) {
  MakeView();
  for (int i = 0; i < 3; ++i) ASSERT_NE(Panel(i)->mission, nullptr) << "panel " << i;
  const Ptr<Mission> first = manager->slotMission1;
  EXPECT_EQ(Panel(0)->mission, first);
  EXPECT_EQ(Panel(0)->descriptionText->text, first->Description());

  // The four-hour block ends: the manager draws new missions and says so.
  DateTime::SetNowForTests(DateTime(2026, 3, 4, 14, 30, 0));
  manager->Refresh();
  ASSERT_NE(manager->slotMission1, first);
  // No frame runs after the manager's refresh, so the panels must have been rebuilt by the event
  // raised inside it.
  EXPECT_EQ(Panel(0)->mission, manager->slotMission1);
  EXPECT_EQ(Panel(1)->mission, manager->slotMission2);
  EXPECT_EQ(Panel(0)->descriptionText->text, manager->slotMission1->Description());
  // The block holding 14:30 runs from 12:00 to 16:00, which leaves 1 h 30 min.
  EXPECT_EQ(Panel(0)->timeLeftText->text, MissionPanel::TimeLeftPrefix + "1h 30m 00s");
}

TEST_F(MissionListViewTest, TextsTickAtMostOnceASecondOfGameTime) {
  MakeView(1);
  view->Refresh();
  const float rebuilt = view->lastRefreshTime;
  const std::string shown = Panel(0)->timeLeftText->text;
  // The calendar moves ten seconds while game time stands still. The text is now out of date, yet
  // it may change only when a second of game time has passed since the rebuild.
  DateTime::SetNowForTests(DateTime::Now() + engine::TimeSpan(0, 0, 10));
  RunUntil([&] { return engine::Time::time() >= rebuilt + 0.95f; }, 2.0f);
  EXPECT_EQ(Panel(0)->timeLeftText->text, shown);
  ASSERT_TRUE(RunUntil([&] { return Panel(0)->timeLeftText->text != shown; }, 2.0f));
  EXPECT_GT(engine::Time::time(), rebuilt + 1.0f);
  EXPECT_NEAR(view->lastRefreshTime, engine::Time::time(), 1e-5f);
}

TEST_F(MissionListViewTest, AListWithoutPanelsStillSavesAndKeepsItsTime) {
  MakeView(0);
  // Half a second passes first, so the stamp left by the view's start differs from the time now
  // and only this refresh can make them equal.
  RunFor(0.5f);
  const int before = saves;
  view->Refresh();
  EXPECT_EQ(saves, before + 1);
  EXPECT_FLOAT_EQ(view->lastRefreshTime, engine::Time::time());
}

TEST_F(MissionListViewTest, ItsListenerEndsWithIt) {
  auto bus = EventBus::Instance();
  const int before = bus->ListenerCount(GameEventId::MissionsRefreshed);
  MakeView();
  EXPECT_EQ(bus->ListenerCount(GameEventId::MissionsRefreshed), before + 1);
  engine::Object::Destroy(view->gameObject());
  Step();
  // The event is raised once more after the destruction, so a handler left behind would run before
  // the count is taken.
  bus->Raise(GameEventId::MissionsRefreshed);
  EXPECT_EQ(bus->ListenerCount(GameEventId::MissionsRefreshed), before);
}

}  // namespace
