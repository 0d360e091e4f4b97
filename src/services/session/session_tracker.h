#pragma once
// The persistent tracker of launches and the rating-prompt flags, as far as the screen navigator's first
// screen reaches it. Counting launches and play time comes with the session tracking.
#include "core/constants/preference_key.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/persist/player_prefs.h"

class SessionTracker : public engine::MonoBehaviour {
  ENGINE_OBJECT(SessionTracker, engine::MonoBehaviour)

  float sessionStart = 0.0f;
  int sessionCounter = 0;
  bool ratingPostponed = false;

  // The first tracker to wake; none before.
  static engine::Ref<SessionTracker> Instance() { return instance_; }

  void Awake() override {
    if (instance_ != nullptr && instance_.Get() != this) {
      engine::Object::Destroy(engine::Ref<engine::Object>(gameObject()));
      return;
    }
    instance_ = engine::Ref<SessionTracker>(this);
  }

  int LaunchCount() const { return engine::PlayerPrefs::GetInt(PreferenceKey::LaunchCount, 0); }
  bool RatingDismissed() const { return engine::PlayerPrefs::GetInt(PreferenceKey::RatingDismissed, 0) == 1; }
  void DismissRating() { engine::PlayerPrefs::SetInt(PreferenceKey::RatingDismissed, 1); }
  bool RatingPostponed() const { return ratingPostponed; }
  void SetRatingPostponed(bool value) { ratingPostponed = value; }

  static void Describe(engine::TypeBuilder<SessionTracker>& t) {
    t.Method("DismissRating", &SessionTracker::DismissRating).Method("SetRatingPostponed", &SessionTracker::SetRatingPostponed);
  }

 private:
  inline static engine::Ref<SessionTracker> instance_;
};
