/*
 * Decides on waking whether an object persists or goes, against a class-wide list of keepers that
 * spans scene loads.
 */
#include "entities/scene/keep_alive.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/object/game_object.h"

using engine::Ref;

void KeepAlive::Awake() {
  // Dead keepers go first, because the search below dereferences each remaining one.
  std::erase_if(kept_, [](const Kept& k) { return k.keeper == nullptr; });
  const int load = gameObject()->SceneHandle();
  const bool copy = std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) {
    const Ref<engine::GameObject> other = k.keeper->gameObject();
    return k.load != load && other != gameObject() && other->name() == gameObject()->name();
  });
  if (copy) {
    engine::Object::Destroy(Ref<engine::Object>(gameObject()));
    return;
  }
  engine::Object::DontDestroyOnLoad(Ref<engine::Object>(gameObject()));
  // Listed only after the copy check, so a newcomer being destroyed never counts as kept.
  kept_.push_back({Ref<KeepAlive>(this), load});
}

int KeepAlive::KeptCount() {
  return static_cast<int>(
      std::count_if(kept_.begin(), kept_.end(), [](const Kept& k) { return k.keeper != nullptr; }));
}

void KeepAlive::RegisterClassWideReset() {
  engine::Engine::AddResetHook("KeepAlive.kept", [] { kept_.clear(); });
}
