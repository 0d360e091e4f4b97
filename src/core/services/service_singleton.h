#pragma once
// The lazy find-or-create getter every service singleton shares: under the class's lock, use the cached
// instance, else the first one in the loaded scenes (an error when there are several), else a new object
// named after the type that survives scene loads.
#include <string>

#include "engine/clr/lock.h"
#include "engine/clr/log.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"

inline constexpr const char* kServiceObjectPrefix = "[Service] ";

template <class T>
class ServiceSingleton {
 public:
  static engine::Ref<T> Instance() {
    engine::Lock::Scope scope(lock_);
    if (instance_ == nullptr) {
      auto found = engine::Object::FindObjectsOfType<T>();
      instance_ = found.empty() ? engine::Ref<T>() : found.front();
      if (found.size() > 1) {
        engine::Debug::LogError("[Singleton] Something went really wrong - there should never be more than one " +
                                T::StaticType().name + "; using the first one");
        return instance_;
      }
      if (found.empty()) {
        engine::Ref<engine::GameObject> go = engine::GameObject::Create(kServiceObjectPrefix + T::StaticType().name);
        engine::Ref<T> made = go->template AddComponent<T>();
        instance_ = made;
        engine::Object::DontDestroyOnLoad(go);
        engine::Debug::Log("[Singleton] An instance of " + T::StaticType().name + " is needed in the scene, so '" +
                           go->name() + "' was created with DontDestroyOnLoad.");
      }
    }
    return instance_;
  }
  static bool HasInstance() { return instance_ != nullptr; }

 private:
  inline static engine::Ref<T> instance_;
  inline static engine::Lock lock_;
};
