#pragma once
// The one tracker of launches, play time and the first launch's date for the whole process, and the two
// flags that decide whether the rating prompt may appear. Play time is counted in game time (scaled), as
// the focus messages see it; each addition moves the session start to now, so no interval is counted twice.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class SessionTracker : public engine::MonoBehaviour {
  ENGINE_OBJECT(SessionTracker, engine::MonoBehaviour)

 public:
  // The first-launch date's form: invariant, to the tick, so it reads back exactly.
  static constexpr const char* kDateFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";

  float sessionStart = 0.0f;
  int sessionCounter = 0;
  bool ratingPostponed = false;

  // The first tracker to wake; none before.
  static engine::Ref<SessionTracker> Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool focus) override;

  int LaunchCount() const;
  float TotalPlayTime() const;
  float AveragePlayTime() const { return TotalPlayTime() / static_cast<float>(LaunchCount()); }
  float SessionDuration() const;
  int SessionCounter() const { return sessionCounter; }
  void IncrementSessionCounter() { ++sessionCounter; }

  bool RatingDismissed() const;
  void DismissRating();
  bool RatingPostponed() const { return ratingPostponed; }
  void SetRatingPostponed(bool value) { ratingPostponed = value; }

  static void Describe(engine::TypeBuilder<SessionTracker>& t) {
    t.Method("DismissRating", &SessionTracker::DismissRating).Method("SetRatingPostponed", &SessionTracker::SetRatingPostponed);
  }

 private:
  // The clock play time is measured on: game time, scaled.
  static float Now();
  inline static engine::Ref<SessionTracker> instance_;
};
