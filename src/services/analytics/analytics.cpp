/*
 * Each custom event goes two ways: as a JSON line into the outbox for sending, and as a record
 * into a log held by the current engine for reading back. Sent and UserGender read that log, while
 * Encode builds the line. Without a current engine, writes are dropped and reads come back empty.
 */
#include "services/analytics/analytics.h"

#include "engine/loop/engine.h"
#include "engine/serial/json.h"
#include "engine/services/analytics/analytics_outbox.h"

namespace {
// The record is for reading back, so a long session keeps only the latest events.
constexpr std::size_t kKeptEvents = 1000;

struct CustomEventLog : engine::EngineSubsystem {
  std::vector<CustomEventRecord> events;
  std::optional<int> gender;
};

// Tests the held type before unboxing it, so a value reaches only the accessor of its own type.
engine::json::Value ToJson(const engine::Boxed& value) {
  if (value.IsNull()) return nullptr;
  if (value.Holds<std::string>()) return value.As<std::string>();
  if (value.Holds<bool>()) return value.Unbox<bool>();
  if (value.Holds<int>()) return value.Unbox<int>();
  if (value.Holds<long long>()) return value.Unbox<long long>();
  if (value.Holds<float>()) return value.Unbox<float>();
  if (value.Holds<double>()) return value.Unbox<double>();
  return value.TypeName();
}
}  // namespace

void Analytics::CustomEvent(const std::string& name, const AnalyticsValues& values) {
  if (!engine::Engine::HasCurrent()) return;
  CustomEventRecord record{name, values};
  // Encoding has to come before the push below, which moves the record away.
  engine::AnalyticsOutbox::Current().Queue(Encode(record));
  auto& events = engine::Engine::Current().Subsystem<CustomEventLog>().events;
  // With 1000 events kept, the next one drops the oldest; that one's line was queued when it
  // arrived, so only the read-back loses it.
  if (events.size() >= kKeptEvents) events.erase(events.begin());
  events.push_back(std::move(record));
}

void Analytics::SetUserGender(int gender) {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().Subsystem<CustomEventLog>().gender = gender;
}

std::vector<CustomEventRecord> Analytics::Sent() {
  if (!engine::Engine::HasCurrent()) return {};
  // Returns a copy, so a caller's list does not change with later events.
  if (auto* log = engine::Engine::Current().FindSubsystem<CustomEventLog>()) return log->events;
  return {};
}

std::optional<int> Analytics::UserGender() {
  if (!engine::Engine::HasCurrent()) return std::nullopt;
  if (auto* log = engine::Engine::Current().FindSubsystem<CustomEventLog>()) return log->gender;
  return std::nullopt;
}

std::string Analytics::Encode(const CustomEventRecord& event) {
  engine::json::Value line = engine::json::Value::object();
  line["kind"] = "custom";
  line["name"] = event.name;
  // Made an object up front, so an event without values still carries an empty table.
  engine::json::Value values = engine::json::Value::object();
  for (const auto& [key, value] : event.values) values[key] = ToJson(value);
  line["values"] = std::move(values);
  return engine::json::Dump(line);
}
