#include "services/session/session_tracker.h"

#include "core/constants/preference_key.h"
#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"
#include "engine/object/game_object.h"
#include "engine/persist/player_prefs.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_tracker.h"

namespace {
// Gender not stated.
constexpr int kUserGenderUnstated = 2;
}  // namespace

void SessionTracker::Awake() {
  if (instance_ != nullptr && instance_.Get() != this) {
    engine::Debug::LogWarning("SessionTracker: one tracker already runs; this one leaves with its object");
    // Its object goes with it, and the component with the object.
    engine::Object::Destroy(engine::Ref<engine::Object>(gameObject()));
    return;
  }
  instance_ = engine::Ref<SessionTracker>(this);
}

void SessionTracker::Start() {
  engine::Object::DontDestroyOnLoad(engine::Ref<engine::Object>(gameObject()));
  // The date is written only while its key is absent, so later launches leave the first one's date
  // in place.
  if (engine::PlayerPrefs::HasKey(PreferenceKey::FirstLaunchDate))
    engine::Debug::Log("SessionTracker: not the first launch");
  else
    engine::PlayerPrefs::SetString(PreferenceKey::FirstLaunchDate, engine::DateTime::Now().ToString(kDateFormat));
  if (engine::Ref<AnalyticsTracker> tracker = AnalyticsTracker::Instance(); tracker != nullptr) tracker->SendStartHit();
  // A missing count reads as 0, so the first launch stores 1. AveragePlayTime divides by this
  // count and relies on the launch having been recorded.
  engine::PlayerPrefs::SetInt(PreferenceKey::LaunchCount, LaunchCount() + 1);
  Analytics::SetUserGender(kUserGenderUnstated);
}

void SessionTracker::OnApplicationFocus(bool focus) {
  if (focus) {
    // Restarting the interval here leaves out the time spent without focus. Focus gained at 100
    // seconds and lost at 160 adds 60 to the total.
    sessionStart = Now();
    return;
  }
  const float now = Now();
  engine::PlayerPrefs::SetFloat(PreferenceKey::PlayTime, TotalPlayTime() + (now - sessionStart));
  sessionStart = now;
}

float SessionTracker::Now() { return engine::Time::time(); }

int SessionTracker::LaunchCount() const { return engine::PlayerPrefs::GetInt(PreferenceKey::LaunchCount, 0); }
float SessionTracker::TotalPlayTime() const { return engine::PlayerPrefs::GetFloat(PreferenceKey::PlayTime, 0.0f); }
float SessionTracker::SessionDuration() const { return Now() - sessionStart; }
bool SessionTracker::RatingDismissed() const { return engine::PlayerPrefs::GetInt(PreferenceKey::RatingDismissed, 0) == 1; }
void SessionTracker::DismissRating() { engine::PlayerPrefs::SetInt(PreferenceKey::RatingDismissed, 1); }
