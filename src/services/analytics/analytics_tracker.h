#pragma once
// The analytics plug-in's tracker, as the game calls it: present only where a scene places it, with event
// hits (category, action, label, value), screen views and the session start. Hits wait in `hits` until
// DispatchHits hands them, one JSON object each, to the engine's analytics outbox (which stamps each with
// its time, the session and an id) and its sink. The first tracker to wake is the class-wide instance.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/clr/date_time.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

struct AnalyticsHit {
  // "event", "screen" or "session".
  std::string kind;
  std::string category;
  std::string action;
  std::string label;
  long long value = 0;
  // UTC, when the tracker took it: the hit leaves stamped with it, not with the later dispatch.
  engine::DateTime madeAt{};
};

class AnalyticsTracker : public engine::MonoBehaviour {
  ENGINE_OBJECT(AnalyticsTracker, engine::MonoBehaviour)

 public:
  // Hits past this many between dispatches push out the oldest.
  static constexpr std::size_t kMaxQueued = 1000;

  std::vector<AnalyticsHit> hits;

  // None unless a scene places a tracker.
  static engine::Ref<AnalyticsTracker> Instance() { return instance_; }

  void Awake() override;

  void LogEvent(const std::string& category, const std::string& action, const std::string& label, long long value);
  void LogScreen(const std::string& name);
  void SendStartHit();
  void DispatchHits();

  // One hit as the line the sink receives.
  static std::string Encode(const AnalyticsHit& hit);

  static void Describe(engine::TypeBuilder<AnalyticsTracker>&) {}

 private:
  void Add(AnalyticsHit hit);
  inline static engine::Ref<AnalyticsTracker> instance_;
};
