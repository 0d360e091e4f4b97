#pragma once
// Home: in the menu scene one screen back; elsewhere the menu scene, loaded behind the loading curtain.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class HomeButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(HomeButton, engine::MonoBehaviour)

 public:
  void OnClick();
  // The curtain's callback: the menu scene by name.
  void LoadMenu();

  static void Describe(engine::TypeBuilder<HomeButton>& t) {
    t.Method("OnClick", &HomeButton::OnClick).Method("LoadMenu", &HomeButton::LoadMenu);
  }
};
