/*
 * Decides whether a UI subtree may be used or hit by climbing from a transform towards the root;
 * the first live group that refuses ends the climb, and meeting no group counts as allowed.
 */
#include "engine/ui/canvas_group.h"

#include "engine/object/game_object.h"

namespace engine {
namespace {

template <class Allows>
bool WalkGroups(const Transform& from, Allows allows) {
  for (const Transform* t = &from; t; t = t->ParentRaw()) {
    bool stop = false;
    for (Component* c : t->Owner()->ComponentsRaw()) {
      auto* group = dynamic_cast<CanvasGroup*>(c);
      if (!group || !group->IsAlive()) continue;
      if (!allows(*group)) return false;
      if (group->ignoreParentGroups) stop = true;
    }
    // Checked after the component loop, so other groups on this object still count.
    if (stop) break;
  }
  return true;
}

}  // namespace

bool CanvasGroup::GroupsAllowInteraction(const Transform& t) {
  return WalkGroups(t, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::GroupsBlockRaycasts(const Transform& t) {
  return WalkGroups(t, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
