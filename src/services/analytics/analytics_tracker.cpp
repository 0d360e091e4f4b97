#include "services/analytics/analytics_tracker.h"

#include "engine/serial/json.h"
#include "engine/services/analytics/analytics_outbox.h"

void AnalyticsTracker::Awake() {
  // A later tracker does not replace a live instance, though it still has a queue of its own.
  if (instance_ == nullptr) instance_ = engine::Ref<AnalyticsTracker>(this);
}

void AnalyticsTracker::Add(AnalyticsHit hit) {
  hit.madeAt = engine::DateTime::UtcNow();
  if (hits.size() >= kMaxQueued) hits.erase(hits.begin());
  hits.push_back(std::move(hit));
}

void AnalyticsTracker::LogEvent(const std::string& category, const std::string& action, const std::string& label, long long value) {
  Add({"event", category, action, label, value});
}

void AnalyticsTracker::LogScreen(const std::string& name) { Add({"screen", "", "", name, 0}); }

void AnalyticsTracker::SendStartHit() { Add({"session", "", "start", "", 0}); }

void AnalyticsTracker::DispatchHits() {
  engine::AnalyticsOutbox& outbox = engine::AnalyticsOutbox::Current();
  for (const AnalyticsHit& hit : hits) outbox.Queue(Encode(hit), hit.madeAt);
  hits.clear();
  outbox.Flush();
}

// Empty texts are left out: a screen hit named "menu" carries only kind and label. An event keeps
// its value even when that is 0.
std::string AnalyticsTracker::Encode(const AnalyticsHit& hit) {
  engine::json::Value line = engine::json::Value::object();
  line["kind"] = hit.kind;
  if (!hit.category.empty()) line["category"] = hit.category;
  if (!hit.action.empty()) line["action"] = hit.action;
  if (!hit.label.empty()) line["label"] = hit.label;
  if (hit.kind == "event") line["value"] = hit.value;
  return engine::json::Dump(line);
}
