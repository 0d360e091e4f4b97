#pragma once
// MonoBehaviour: the base of every game component. The engine calls its messages; named calls are its own.
#include <string>
#include <string_view>

#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"

namespace engine {

class Collider;

class MonoBehaviour : public Behaviour {
  ENGINE_OBJECT(MonoBehaviour, Behaviour)

 public:
  // Where the per-frame messages are declared: a type whose &T::Update is still this class's own does
  // not answer Update, and the frame's pass skips it (see TypeInfo::hasUpdate).
  using MessageRoot = MonoBehaviour;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}

  // Calls the named method after `delay` seconds of scaled time (never synchronously).
  void Invoke(std::string_view methodName, float delay);
  void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view methodName) const;

  // The typed forms map a member pointer back to its registered name.
  template <class T>
  void Invoke(void (T::*method)(), float delay) { Invoke(NameOf(method), delay); }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float rate) { InvokeRepeating(NameOf(method), delay, rate); }
  template <class T>
  void CancelInvoke(void (T::*method)()) { CancelInvoke(NameOf(method)); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const { return IsInvoking(NameOf(method)); }

  // Engine internals: life-cycle bookkeeping.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  MonoBehaviour() = default;

 private:
  friend class Engine;
  template <class T>
  std::string NameOf(void (T::*method)()) const {
    if (const MethodInfo* m = GetType().FindMethodByPointer(method)) return m->name;
    return "<unregistered method of " + GetType().name + ">";
  }
  bool awoken_ = false;
  bool started_ = false;
  bool wasActiveAndEnabled_ = false;
  // Awoken, not yet started, on an active object: waiting in the engine's start queue.
  bool queuedStart_ = false;
};

}  // namespace engine
