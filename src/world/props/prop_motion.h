#pragma once
// The base of the props that move for ever. Tweens and named calls run on inactive objects, so a prop
// that is hidden (its chunk out of the player's reach, its panel put away) stops its own motion and costs
// nothing while hidden; shown again, it goes back to the pose it started from and starts over.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/tween/tween.h"

class PropMotion : public engine::MonoBehaviour {
  ENGINE_OBJECT(PropMotion, engine::MonoBehaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<PropMotion>&) {}

 protected:
  // The tween that runs the motion now; hiding cancels it (with every named call of the prop).
  void Hold(const engine::tween::Handle& motion) { motion_ = motion.Id(); }
  // After the motion has stopped: puts back the pose its Start began from.
  virtual void Rest() {}

 private:
  int motion_ = -1;
  bool halted_ = false;
};
