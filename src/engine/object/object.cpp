/*
 * Ties each object to a shared handle, passes destruction requests to the engine and keeps a table
 * of types by name. The constructor points the handle at the object and the destructor clears it,
 * which is how a Ref learns that the object is gone. Ref's accessors call the Throw helpers when
 * they cannot give a usable object.
 */
#include "engine/object/object.h"

#include <atomic>
#include <string>

#include "engine/loop/engine.h"

namespace engine {
namespace {
// Starts at 1 because an empty Ref reports id 0.
int nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()) {
  handle_->object = this;
  handle_->instanceId = nextInstanceId++;
}

// Refs may keep the handle after this, so the id is still there for the missing-reference message.
Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(const Ref<Object>& object) {
  if (object == nullptr) return;
  Engine::Current().Destroy(*object.Get(), false);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
  if (object == nullptr) return;
  Engine::Current().Destroy(*object.Get(), true);
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
  if (object == nullptr) return;
  Engine::Current().DontDestroyOnLoad(*object.Get());
}

void ThrowMissingReference(int instanceId) {
  throw MissingReferenceException("The object (id " + std::to_string(instanceId) +
                                  ") has been destroyed but you are still trying to access it.");
}

void ThrowNullReference() { throw NullReferenceException("Object reference not set to an instance of an object"); }

void ThrowInvalidCast(const Object* from, const char* to) {
  throw InvalidCastException("Specified cast is not valid: cannot cast " + from->GetType().name + " to " + to);
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const TypeInfo& info) {
  // Only the address is stored, so info must outlive its entry.
  auto [it, inserted] = byName_.emplace(info.name, &info);
  if (inserted) order_.push_back(&info);
  else it->second = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const { return order_; }

}  // namespace engine
