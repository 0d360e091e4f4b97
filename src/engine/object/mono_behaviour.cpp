/*
 * Turns a behaviour's named, delayed calls into entries of the engine's invoke schedule. Entries
 * are cancelled and queried by instance id, optionally narrowed to one method name; no list is
 * kept in the behaviour itself.
 */
#include "engine/object/mono_behaviour.h"

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace engine {

void MonoBehaviour::Invoke(std::string_view methodName, float delay) {
  Engine& e = Engine::Current();
  // The last argument is the repeat rate, and a negative one stands for a single call.
  // InvokeRepeating refuses negative rates, so the two cannot be confused; a rate of 0 is let
  // through.
  e.invokes().Schedule(*this, methodName, e.clock().time, delay, -1.0f);
}

void MonoBehaviour::InvokeRepeating(std::string_view methodName, float delay, float repeatRate) {
  if (repeatRate < 0) {
    Debug::LogError("InvokeRepeating: " + GetType().name + "." + std::string(methodName) +
                    ": the repeat rate must not be negative");
    return;
  }
  Engine& e = Engine::Current();
  e.invokes().Schedule(*this, methodName, e.clock().time, delay, repeatRate);
}

void MonoBehaviour::CancelInvoke() { Engine::Current().invokes().Cancel(GetInstanceID()); }

void MonoBehaviour::CancelInvoke(std::string_view methodName) {
  Engine::Current().invokes().Cancel(GetInstanceID(), methodName);
}

bool MonoBehaviour::IsInvoking() const { return Engine::Current().invokes().IsInvoking(GetInstanceID()); }

bool MonoBehaviour::IsInvoking(std::string_view methodName) const {
  return Engine::Current().invokes().IsInvoking(GetInstanceID(), methodName);
}

}  // namespace engine
