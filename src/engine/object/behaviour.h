#pragma once
#include "engine/object/component.h"

namespace engine {

// A component that can be switched on and off; only enabled ones on active objects get per-frame messages.
class Behaviour : public Component {
  ENGINE_OBJECT(Behaviour, Component)

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  bool enabled_ = true;
};

}  // namespace engine
