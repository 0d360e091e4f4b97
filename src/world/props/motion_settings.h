/*
 * Holds one flag and eleven numbers with their defaults and registers each of them for reflection,
 * without any logic of its own.
 */
#pragma once
// A copy of the character motion tuning values, kept on a scene object for reference; nothing reads them.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class MotionSettings : public engine::MonoBehaviour {
  ENGINE_OBJECT(MotionSettings, engine::MonoBehaviour)

  bool climbEnabled = true;
  // Starts equal to cellHeight, but the two are separate numbers: changing one does not move the
  // other.
  float maxClimb = 4.5f;
  float stepTime = 0.5f;
  float dashStepTime = 0.25f;
  float swipeThreshold = 0.15f;
  float cellHeight = 4.5f;
  float chargeTime = 1.0f;
  float dropTimePerCell = 0.25f;
  float slowFactor = 0.5f;
  float alertFactor = 0.75f;
  float fallDepth = -7.0f;
  // By default this lies 3 below fallDepth, -10 against -7; nothing here enforces that order.
  float killDepth = -10.0f;

  // Registration is by hand, so a field added above needs its own entry in this chain.
  static void Describe(engine::TypeBuilder<MotionSettings>& t) {
    t.Field("climbEnabled", &MotionSettings::climbEnabled)
        .Field("maxClimb", &MotionSettings::maxClimb)
        .Field("stepTime", &MotionSettings::stepTime)
        .Field("dashStepTime", &MotionSettings::dashStepTime)
        .Field("swipeThreshold", &MotionSettings::swipeThreshold)
        .Field("cellHeight", &MotionSettings::cellHeight)
        .Field("chargeTime", &MotionSettings::chargeTime)
        .Field("dropTimePerCell", &MotionSettings::dropTimePerCell)
        .Field("slowFactor", &MotionSettings::slowFactor)
        .Field("alertFactor", &MotionSettings::alertFactor)
        .Field("fallDepth", &MotionSettings::fallDepth)
        .Field("killDepth", &MotionSettings::killDepth);
  }
};
