#pragma once
// ScriptableObject: the base of data assets (level sets, tuning tables) loaded from
// Resources/<path>.asset.json. The engine owns them and never unloads them, so counters kept on an
// asset persist from one scene to the next.
#include <memory>

#include "engine/loop/engine.h"
#include "engine/object/object.h"

namespace engine {

class ScriptableObject : public Object {
  ENGINE_OBJECT(ScriptableObject, Object)

  // A fresh asset owned by the running engine, with its construction defaults.
  template <class T>
  static Ref<T> CreateInstance() {
    static_assert(std::is_base_of_v<ScriptableObject, T>);
    Object& adopted = Engine::Current().AdoptAsset(std::make_unique<T>());
    return Ref<T>(static_cast<T*>(&adopted));
  }

 protected:
  ScriptableObject() = default;
};

}  // namespace engine
