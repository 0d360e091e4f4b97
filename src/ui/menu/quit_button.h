/*
 * A button component without fields, whose OnClick is registered by name in Describe for callers
 * that bind to it.
 */
#pragma once
// Quits the game.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class QuitButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(QuitButton, engine::MonoBehaviour)

 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<QuitButton>& t) { t.Method("OnClick", &QuitButton::OnClick); }
};
