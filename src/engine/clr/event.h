#pragma once
// Multicast events with the class library's semantics: handlers run in the order added, a raise walks the
// snapshot taken when it began, Remove takes out the last equal entry (equal by target and method). Every
// registration may be owned: a destroyed scene object's or a collected plain object's entry is skipped and
// dropped, so nothing of an unloaded scene is ever called.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/object/object.h"

namespace engine {

// Whose registration this is; an owner that is gone makes its entries dead.
class EventOwner {
 public:
  EventOwner() = default;
  static EventOwner Of(const Object& object) {
    EventOwner o;
    o.handle_ = object.handle();
    return o;
  }
  template <class T>
  static EventOwner Of(const Ref<T>& ref) {
    EventOwner o;
    o.handle_ = ref.handle();
    return o;
  }
  template <class T>
  static EventOwner Of(const Ptr<T>& plain) {
    EventOwner o;
    o.plain_ = std::weak_ptr<const void>(plain.Shared());
    o.hasPlain_ = true;
    return o;
  }
  bool Alive() const {
    if (handle_) return handle_->object != nullptr;
    if (hasPlain_) return !plain_.expired();
    return true;
  }

 private:
  std::shared_ptr<detail::Handle> handle_;
  std::weak_ptr<const void> plain_;
  bool hasPlain_ = false;
};

namespace detail {
// Identity of (target, method) for Remove; a lambda registration gets a unique serial instead.
struct DelegateKey {
  const void* target = nullptr;
  const std::type_info* method = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class M>
  static DelegateKey Make(const void* target, M memberPointer) {
    static_assert(sizeof(M) <= 2 * sizeof(void*));
    DelegateKey k;
    k.target = target;
    k.method = &typeid(M);
    std::memcpy(k.bytes.data(), &memberPointer, sizeof(M));
    return k;
  }
  bool operator==(const DelegateKey& o) const {
    return target == o.target && (method == o.method || (method && o.method && *method == *o.method)) &&
           bytes == o.bytes;
  }
};
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  // Identifies a lambda registration for removal.
  struct Token {
    unsigned long long serial = 0;
    bool operator==(const Token&) const = default;
  };

  // A scene object's method; the entry dies with the object.
  template <class T, class C>
  void Add(T* target, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<Object, T>);
    Ref<T> ref(target);
    entries_.push_back({detail::DelegateKey::Make(target, method), EventOwner::Of(*target),
                        std::make_shared<Fn>([ref, method](Args... args) { (ref.Get()->*method)(args...); })});
  }
  template <class T, class C>
  void Remove(T* target, void (C::*method)(Args...)) {
    RemoveKey(detail::DelegateKey::Make(target, method));
  }
  // A plain object's method; the entry holds it weakly, as the collector would.
  template <class T, class C>
  void Add(const Ptr<T>& target, void (C::*method)(Args...)) {
    std::weak_ptr<T> weak = target.Shared();
    entries_.push_back({detail::DelegateKey::Make(target.Shared().get(), method), EventOwner::Of(target),
                        std::make_shared<Fn>([weak, method](Args... args) {
                          if (auto p = weak.lock()) ((*p).*method)(args...);
                        })});
  }
  template <class T, class C>
  void Remove(const Ptr<T>& target, void (C::*method)(Args...)) {
    RemoveKey(detail::DelegateKey::Make(target.Shared().get(), method));
  }
  // A callable owned by `owner` (or by nobody); removed with its token.
  Token Add(EventOwner owner, Fn fn) {
    Token token{++serial_};
    detail::DelegateKey key;
    key.target = this;
    std::memcpy(key.bytes.data(), &token.serial, sizeof(token.serial));
    entries_.push_back({key, std::move(owner), std::make_shared<Fn>(std::move(fn))});
    return token;
  }
  void Remove(Token token) {
    detail::DelegateKey key;
    key.target = this;
    std::memcpy(key.bytes.data(), &token.serial, sizeof(token.serial));
    RemoveKey(key);
  }

  // Calls every live entry of the snapshot; a handler's exception ends the walk and reaches the raiser.
  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    bool sawDead = false;
    for (const Entry& e : snapshot) {
      if (!e.owner.Alive()) {
        sawDead = true;
        continue;
      }
      (*e.fn)(args...);
    }
    if (sawDead) DropDead();
  }

  void Clear() { entries_.clear(); }
  // Live registrations only.
  int Count() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.owner.Alive() ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    detail::DelegateKey key;
    EventOwner owner;
    std::shared_ptr<Fn> fn;
  };
  void RemoveKey(const detail::DelegateKey& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
  }
  void DropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.Alive(); });
  }
  std::vector<Entry> entries_;
  unsigned long long serial_ = 0;
};

}  // namespace engine
