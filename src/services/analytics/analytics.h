#pragma once
// The engine analytics' custom events, as the game sends them: a name and an ordered table of values.
// Each engine keeps what it was sent, so a test reads back exactly its own events.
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
  // This engine's events in the order sent; empty without an engine.
  static std::vector<CustomEventRecord> Sent();
};
