#pragma once
// The root of the timed items: two queries that know nothing yet and two notifications that complain when
// a kind forgot to supply them.
#include "engine/clr/log.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class TimedItemBase : public engine::MonoBehaviour {
  ENGINE_OBJECT(TimedItemBase, engine::MonoBehaviour)

 public:
  // Virtual operations, in slot order.
  virtual bool IsActive() { return false; }
  virtual float TimeLeft() { return 0.0f; }
  virtual void OnBegin() { engine::Debug::LogError("TimedItemBase: no begin for this item"); }
  virtual void OnEnd() { engine::Debug::LogError("TimedItemBase: no end for this item"); }

  static void Describe(engine::TypeBuilder<TimedItemBase>&) {}
};
