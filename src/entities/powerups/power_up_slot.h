#pragma once
// The one power-up the player holds, and its use from the HUD's power-up button.
#include "engine/clr/event.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "entities/powerups/power_up_trigger.h"

class PowerUpSlot : public engine::MonoBehaviour {
  ENGINE_OBJECT(PowerUpSlot, engine::MonoBehaviour)

 public:
  using ChangedEvent = engine::Event<>;
  using ChangedHandler = ChangedEvent::Fn;

  // The held power-up, or none.
  engine::Ref<PowerUpTrigger> held;

  static engine::Ref<PowerUpSlot> Instance() { return instance_; }

  // Raised whenever the held power-up changes; a scene's slot starts with no listeners.
  template <class T, class C>
  static void AddChangedHandler(T* target, void (C::*method)()) {
    changed_.Add(target, method);
  }
  template <class T, class C>
  static void RemoveChangedHandler(T* target, void (C::*method)()) {
    changed_.Remove(target, method);
  }
  static ChangedEvent::Token AddChangedHandler(engine::EventOwner owner, ChangedHandler handler) {
    return changed_.Add(std::move(owner), std::move(handler));
  }
  static void RemoveChangedHandler(ChangedEvent::Token token) { changed_.Remove(token); }

  void Awake() override;

  // The previous power-up is dropped (it stays on its pickup), this one is held.
  void SetPowerUp(engine::Ref<PowerUpTrigger> powerUp);
  // Uses the held power-up; false with nothing held or when it cannot be used now (it stays held).
  bool UsePowerUp();

  // No slot and no listeners (a scene load, tear-down between tests).
  static void ResetClassWide();

  static void Describe(engine::TypeBuilder<PowerUpSlot>& t) {
    t.Field("held", &PowerUpSlot::held);
  }

 protected:
  static void RaiseChanged() {
    if (!changed_.Empty()) changed_.Invoke();
  }

 private:
  inline static engine::Ref<PowerUpSlot> instance_;
  inline static ChangedEvent changed_;
};
