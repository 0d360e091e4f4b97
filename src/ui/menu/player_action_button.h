/*
 * A button component without state of its own; Describe registers OnClick under its name, the form
 * in which scene data binds button calls.
 */
#pragma once
// Triggers the current player's linked action.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class PlayerActionButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(PlayerActionButton, engine::MonoBehaviour)

 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<PlayerActionButton>& t) {
    t.Method("OnClick", &PlayerActionButton::OnClick);
  }
};
