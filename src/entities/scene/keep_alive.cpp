/*
 * Keeps one object per name across scene loads, using a class-wide list of the components already
 * kept. Each newcomer either destroys its whole object or joins the list.
 */
#include "entities/scene/keep_alive.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/object/game_object.h"

using engine::Ref;

void KeepAlive::Awake() {
  // Dead entries go first, because the search below reads the object name of each one left.
  std::erase_if(kept_, [](const Ref<KeepAlive>& k) { return k == nullptr; });
  const bool already = std::any_of(kept_.begin(), kept_.end(), [this](const Ref<KeepAlive>& k) {
    return k.Get() != this && k->gameObject()->name() == gameObject()->name();
  });
  if (already) {
    engine::Object::Destroy(Ref<engine::Object>(gameObject()));
    return;
  }
  engine::Object::DontDestroyOnLoad(Ref<engine::Object>(gameObject()));
  kept_.push_back(Ref<KeepAlive>(this));
}

int KeepAlive::KeptCount() {
  return static_cast<int>(
      std::count_if(kept_.begin(), kept_.end(), [](const Ref<KeepAlive>& k) { return k != nullptr; }));
}

void KeepAlive::RegisterClassWideReset() {
  engine::Engine::AddResetHook("KeepAlive.kept", [] { kept_.clear(); });
}
