#pragma once
// A button that reports its index to a shared pick callback, or only warns while it is locked. Applying
// it again replaces its listener, so a button set up on every rebuild still picks once per click.
#include <functional>

#include "engine/math/color.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

class IndexedButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(IndexedButton, engine::MonoBehaviour)

 public:
  static inline const char* const LockedWarning = "IndexedButton: this variant is locked";

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Graphic> tintTarget;
  int index = 0;
  engine::Color color = engine::Color(1, 1, 1, 1);
  bool unlocked = false;
  std::function<void(int)> onPick;

  void Setup(int newIndex, bool isUnlocked, std::function<void(int)> pick, engine::Color tint);
  void Apply();
  void OnClick();
  static void OnLockedClick();

  static void Describe(engine::TypeBuilder<IndexedButton>& t) {
    t.Field("button", &IndexedButton::button)
        .Field("tintTarget", &IndexedButton::tintTarget)
        .Field("index", &IndexedButton::index)
        .Field("color", &IndexedButton::color)
        .Field("unlocked", &IndexedButton::unlocked)
        .Method("Apply", &IndexedButton::Apply)
        .Method("OnClick", &IndexedButton::OnClick);
  }
};
