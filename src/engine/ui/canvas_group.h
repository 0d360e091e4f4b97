#pragma once
// CanvasGroup: switches interaction and raycast blocking for a whole UI subtree, and carries its alpha.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace engine {

class Transform;

class CanvasGroup final : public Component {
  ENGINE_OBJECT(CanvasGroup, Component)

  CanvasGroup() = default;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk: groups above this one have no say below it.
  bool ignoreParentGroups = false;

  // Whether every group from `t` up (to the first that ignores its parents) allows it.
  static bool GroupsAllowInteraction(const Transform& t);
  static bool GroupsBlockRaycasts(const Transform& t);

  static void Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace engine
