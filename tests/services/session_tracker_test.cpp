// The session tracker: launches counted once per process start, the first launch's date written once in
// a form that reads back exactly, play time added at each focus loss in game time without counting an
// interval twice, one tracker however many scenes carry one, and the rating prompt's flags.
#include "services/session/session_tracker.h"

#include <gtest/gtest.h>

#include "../support/game_fixture.h"
#include "core/constants/preference_key.h"
#include "engine/clr/date_time.h"
#include "engine/loop/time.h"
#include "engine/persist/player_prefs.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"

using namespace engine;

namespace {

class SessionTrackerTest : public GameFixture {
 protected:
  // A process start: the scene's tracker wakes and starts.
  Ref<SessionTracker> Launch() {
    Ref<SessionTracker> tracker = GameObject::Create("Session")->AddComponent<SessionTracker>();
    Step();
    return tracker;
  }
  // A process end: the tracker is gone and the next one may take its place.
  void Quit(Ref<SessionTracker> tracker) {
    Object::Destroy(Ref<Object>(tracker->gameObject()));
    Step();
  }
  // Frames until `seconds` more of game time have passed, at whatever time scale is set.
  void RunGame(float seconds) {
    const float until = Time::time() + seconds;
    RunUntil([until] { return Time::time() >= until; }, seconds / Time::timeScale() + 1.0f);
  }
};

TEST_F(SessionTrackerTest, TheFirstLaunchStoresItsDateAndLaterOnesOnlyCount) {
  const DateTime first(2026, 3, 14, 15, 9, 26);
  DateTime::SetNowForTests(first.AddTicks(5358979));
  auto tracker = Launch();
  EXPECT_EQ(tracker->LaunchCount(), 1);
  const std::string stored = PlayerPrefs::GetString(PreferenceKey::FirstLaunchDate);
  DateTime read;
  ASSERT_TRUE(DateTime::TryParseExact(stored, SessionTracker::kDateFormat, read)) << stored;
  EXPECT_EQ(read.Ticks(), first.AddTicks(5358979).Ticks()) << "the date reads back to the tick: " << stored;
  EXPECT_EQ(Analytics::UserGender(), 2) << "gender not stated";
  EXPECT_FALSE(log().Contains("not the first launch"));
  Quit(tracker);

  DateTime::SetNowForTests(DateTime(2026, 4, 1, 8, 0, 0));
  tracker = Launch();
  EXPECT_EQ(tracker->LaunchCount(), 2);
  EXPECT_EQ(PlayerPrefs::GetString(PreferenceKey::FirstLaunchDate), stored) << "written once";
  EXPECT_TRUE(log().Contains("not the first launch"));
}

TEST_F(SessionTrackerTest, TheStartHitGoesToTheTrackerWhenThereIsOne) {
  auto analytics = GameObject::Create("Analytics")->AddComponent<AnalyticsTracker>();
  Launch();
  ASSERT_EQ(analytics->hits.size(), 1u);
  EXPECT_EQ(analytics->hits[0].kind, "session");
}

TEST_F(SessionTrackerTest, PlayTimeIsGameTimeBetweenFocusChangesAtAnyTimeScale) {
  for (const float scale : {1.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    PlayerPrefs::DeleteKey(PreferenceKey::PlayTime);
    auto tracker = Launch();
    Time::set_timeScale(scale);
    RunGame(10.0f - Time::time());
    const float gainedAt = Time::time();
    tracker->OnApplicationFocus(true);
    RunGame(60.0f);
    const float lostAt = Time::time();
    tracker->OnApplicationFocus(false);
    EXPECT_NEAR(tracker->TotalPlayTime(), lostAt - gainedAt, 1e-3f);
    EXPECT_NEAR(tracker->TotalPlayTime(), 60.0f, 0.05f) << "sixty seconds of game time, whatever the scale";
    if (scale < 1.0f) {
      EXPECT_GT(Time::realtimeSinceStartup(), 4 * 60.0f) << "at a quarter speed the minute took four real ones";
    }

    // A second loss without a gain between adds only the time since the first.
    RunGame(2.0f);
    tracker->OnApplicationFocus(false);
    EXPECT_NEAR(tracker->TotalPlayTime(), 62.0f, 0.05f);
    EXPECT_NEAR(tracker->AveragePlayTime(), tracker->TotalPlayTime() / static_cast<float>(tracker->LaunchCount()), 1e-4f);
    Time::set_timeScale(1.0f);
    Quit(tracker);
  }
}

TEST_F(SessionTrackerTest, ALossWithoutAGainCountsFromTheStartOfTheProcess) {
  Time::set_timeScale(0.5f);
  RunGame(5.0f);
  auto tracker = Launch();
  RunGame(3.0f);
  tracker->OnApplicationFocus(false);
  EXPECT_NEAR(tracker->TotalPlayTime(), Time::time(), 1e-3f) << "all the game time since the start";
  EXPECT_LT(tracker->TotalPlayTime(), Time::realtimeSinceStartup() - 1.0f) << "not the real time";
  EXPECT_NEAR(tracker->SessionDuration(), 0.0f, 1e-3f) << "the session starts again at the loss";
  Time::set_timeScale(1.0f);
}

TEST_F(SessionTrackerTest, ASecondSceneWithATrackerKeepsTheFirst) {
  auto scene = [] {
    auto go = GameObject::Create("Session");
    go->AddComponent<SessionTracker>();
    go->AddComponent<AnalyticsTracker>();
  };
  RegisterScene("one", scene);
  RegisterScene("two", scene);
  LoadSceneNow("one");
  Ref<SessionTracker> first = SessionTracker::Instance();
  ASSERT_NE(first, nullptr);
  LoadSceneNow("two");
  Step();
  EXPECT_TRUE(SessionTracker::Instance() == first) << "kept across the load";
  EXPECT_TRUE(log().Contains("one tracker already runs"));
  EXPECT_EQ(Object::FindObjectsOfType<SessionTracker>().size(), 1u);
  EXPECT_EQ(Object::FindObjectsOfType<AnalyticsTracker>().size(), 1u) << "the second left with its object";
  EXPECT_EQ(first->LaunchCount(), 1) << "one launch, however many scenes";
}

TEST_F(SessionTrackerTest, TheRatingFlags) {
  auto tracker = Launch();
  EXPECT_FALSE(tracker->RatingPostponed());
  tracker->SetRatingPostponed(true);
  EXPECT_TRUE(tracker->RatingPostponed());
  EXPECT_FALSE(tracker->RatingDismissed());
  tracker->DismissRating();
  Quit(tracker);
  tracker = Launch();
  EXPECT_FALSE(tracker->RatingPostponed()) << "postponing lasts for the process";
  EXPECT_TRUE(tracker->RatingDismissed()) << "dismissing lasts for good";
}

}  // namespace
