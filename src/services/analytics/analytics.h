#pragma once
// The engine analytics' custom events, as the game sends them: a name and an ordered table of values,
// and the user's stated gender. Each event also waits in the engine's analytics outbox, as one JSON
// object, and leaves with the next dispatch. Each engine keeps what it was sent, so a test reads back
// exactly its own events.
#include <optional>
#include <string>
#include <vector>

#include "engine/clr/boxed.h"
#include "engine/clr/collections.h"

using AnalyticsValues = engine::OrderedMap<std::string, engine::Boxed>;

struct CustomEventRecord {
  std::string name;
  AnalyticsValues values;
};

class Analytics {
 public:
  static void CustomEvent(const std::string& name, const AnalyticsValues& values);
  // 0 male, 1 female, 2 not stated.
  static void SetUserGender(int gender);
  // This engine's events in the order sent; empty without an engine.
  static std::vector<CustomEventRecord> Sent();
  static std::optional<int> UserGender();
  // One event as the line the sink receives; values of types JSON has no form for go as their type name.
  static std::string Encode(const CustomEventRecord& event);
};
