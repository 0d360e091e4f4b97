#pragma once
// The game's one text format for a time: "m:ss.hh", whole minutes (past an hour too), seconds and
// hundredths, from the time rounded to the millisecond.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class TimeFormat : public engine::MonoBehaviour {
  ENGINE_OBJECT(TimeFormat, engine::MonoBehaviour)

 public:
  static std::string Format(float seconds);

  static void Describe(engine::TypeBuilder<TimeFormat>&) {}
};
