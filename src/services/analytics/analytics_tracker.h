#pragma once
// The analytics plug-in's tracker, as the game calls it: present only where a scene places it, with event
// hits (category, action, label, value) and screen views. It records what it is given; sending the hits
// on comes with the analytics dispatch.
#include <string>
#include <vector>

#include "engine/object/mono_behaviour.h"

struct AnalyticsHit {
  // "event" or "screen".
  std::string kind;
  std::string category;
  std::string action;
  std::string label;
  long long value = 0;
};

class AnalyticsTracker : public engine::MonoBehaviour {
  ENGINE_OBJECT(AnalyticsTracker, engine::MonoBehaviour)

  std::vector<AnalyticsHit> hits;

  // None unless a scene places a tracker.
  static engine::Ref<AnalyticsTracker> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<AnalyticsTracker>(this); }

  void LogEvent(const std::string& category, const std::string& action, const std::string& label, long long value) {
    hits.push_back({"event", category, action, label, value});
  }
  void LogScreen(const std::string& name) { hits.push_back({"screen", "", "", name, 0}); }

 private:
  inline static engine::Ref<AnalyticsTracker> instance_;
};
