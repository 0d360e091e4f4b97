#pragma once
// UiEvent: a UI event. Persistent calls come from content (serialised as the list of calls); run-time
// listeners are added by code and never serialised or copied. Invoke runs the persistent calls, then the
// listeners, each inside the guard, over a snapshot so a listener may add or clear listeners.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/clr/log.h"
#include "engine/object/reflect.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::vector<PersistentCall> persistentCalls;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<PersistentCall> calls = persistentCalls;
    InvokeCalls(calls, args...);
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) GuardedCall([&] { l(args...); });
  }

 private:
  static void InvokeCalls(const std::vector<PersistentCall>& calls) { InvokePersistentCalls(calls); }
  // A call without a constant argument whose method takes the event's value type receives the value.
  template <class A>
  static void InvokeCalls(const std::vector<PersistentCall>& calls, const A& value) {
    using D = std::decay_t<A>;
    constexpr bool passable = std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                              std::is_same_v<D, std::string>;
    if constexpr (!passable) {
      (void)value;
      InvokePersistentCalls(calls);
    } else {
      for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        const MethodInfo* m = target ? target->GetType().FindMethod(call.method) : nullptr;
        if (m && std::holds_alternative<std::monostate>(call.arg) && m->argKind == detail::ArgKindOf<D>()) {
          const MethodArg dynamic{D(value)};
          GuardedCall([&] { m->invoke(*target, dynamic); });
        } else {
          InvokePersistentCalls({call});
        }
      }
    }
  }

  std::vector<Listener> listeners_;
};

namespace reflect {

template <class... A>
struct Codec<UiEvent<A...>, void> {
  using Calls = std::vector<PersistentCall>;
  static void Read(UiEvent<A...>& out, const json::Value& v, ReadContext& ctx) {
    Codec<Calls>::Read(out.persistentCalls, v, ctx);
  }
  static json::Value Write(const UiEvent<A...>& in) { return Codec<Calls>::Write(in.persistentCalls); }
  static void Copy(const UiEvent<A...>& from, UiEvent<A...>& to, const CloneMap& map) {
    Codec<Calls>::Copy(from.persistentCalls, to.persistentCalls, map);
  }
};

}  // namespace reflect
}  // namespace engine
