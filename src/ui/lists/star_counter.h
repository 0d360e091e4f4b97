#pragma once
// The earned-of-total star label of the set and level screens; a click on a locked set wiggles it.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class StarCounter : public engine::MonoBehaviour {
  ENGINE_OBJECT(StarCounter, engine::MonoBehaviour)

 public:
  // Between two star numbers wherever they are shown together.
  static inline const std::string Separator = " / ";

  engine::Vector3 worldCenter;
  bool hasWorldCenter = false;
  engine::Ref<engine::Text> label;
  float wiggleTime = 0.05f;
  int wiggleTween = 0;

  void SetText(int earned, int total);
  void Wiggle();
  engine::Vector3 WorldCenter();
  void Pop();
  void ShowCounter();

  static void Describe(engine::TypeBuilder<StarCounter>& t) {
    t.Field("label", &StarCounter::label)
        .Field("wiggleTime", &StarCounter::wiggleTime)
        .Method("Wiggle", &StarCounter::Wiggle)
        .Method("Pop", &StarCounter::Pop)
        .Method("ShowCounter", &StarCounter::ShowCounter);
  }
};
