#include "services/analytics/analytics.h"

#include "engine/loop/engine.h"

namespace {
struct CustomEventLog : engine::EngineSubsystem {
  std::vector<CustomEventRecord> events;
};
}  // namespace

void Analytics::CustomEvent(const std::string& name, const AnalyticsValues& values) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().Subsystem<CustomEventLog>().events.push_back({name, values});
}

std::vector<CustomEventRecord> Analytics::Sent() {
  if (!engine::Engine::HasCurrent()) return {};
  if (auto* log = engine::Engine::Current().FindSubsystem<CustomEventLog>()) return log->events;
  return {};
}
