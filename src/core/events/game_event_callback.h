#pragma once
// A bus listener: a bound method (target and method), equal to another when both bind the same method to
// the same target. Owned by its target, so a destroyed scene object's callback is skipped and dropped.
#include <cstring>
#include <functional>
#include <memory>

#include "core/events/game_event.h"
#include "engine/clr/event.h"

class GameEventCallback {
 public:
  using Fn = std::function<void(GameEvent&)>;

  GameEventCallback() = default;
  // A scene object's method.
  template <class T, class C>
  static GameEventCallback Bind(T* target, void (C::*method)(GameEvent&)) {
    GameEventCallback cb;
    cb.key_ = engine::detail::DelegateKey::Make(target, method);
    cb.owner_ = engine::EventOwner::Of(*target);
    // Called straight through the method the key holds, with no function object between: a raise
    // costs little more than the calls. The owner is the target itself, so TryInvoke's check keeps the
    // raw pointer safe.
    cb.target_ = target;
    cb.call_ = &CallMethod<T, C>;
    return cb;
  }
  // A plain object's method, held weakly.
  template <class T, class C>
  static GameEventCallback Bind(const engine::Ptr<T>& target, void (C::*method)(GameEvent&)) {
    std::weak_ptr<T> weak = target.Shared();
    GameEventCallback cb;
    cb.key_ = engine::detail::DelegateKey::Make(target.Shared().get(), method);
    cb.owner_ = engine::EventOwner::Of(target);
    cb.fn_ = std::make_shared<Fn>([weak, method](GameEvent& e) {
      if (auto p = weak.lock()) ((*p).*method)(e);
    });
    cb.call_ = &CallFunction;
    return cb;
  }
  // A callable with an identity of its own (equal only to copies of itself), owned by `owner`.
  static GameEventCallback Of(engine::EventOwner owner, Fn fn) {
    GameEventCallback cb;
    cb.fn_ = std::make_shared<Fn>(std::move(fn));
    cb.key_.target = cb.fn_.get();
    cb.owner_ = std::move(owner);
    cb.call_ = &CallFunction;
    return cb;
  }

  bool Alive() const { return call_ && owner_.Alive(); }
  // Calls it while its owner lives; false, calling nothing, once the owner is gone.
  bool TryInvoke(GameEvent& e) const {
    if (!Alive()) return false;
    call_(*this, e);
    return true;
  }
  void operator()(GameEvent& e) const { TryInvoke(e); }
  bool operator==(const GameEventCallback& other) const { return key_ == other.key_; }

 private:
  using Call = void (*)(const GameEventCallback&, GameEvent&);
  template <class T, class C>
  static void CallMethod(const GameEventCallback& cb, GameEvent& e) {
    void (C::*method)(GameEvent&);
    std::memcpy(&method, cb.key_.bytes.data(), sizeof method);
    (static_cast<T*>(cb.target_)->*method)(e);
  }
  static void CallFunction(const GameEventCallback& cb, GameEvent& e) { (*cb.fn_)(e); }

  // What a raise reads comes first, together.
  Call call_ = nullptr;
  void* target_ = nullptr;
  engine::detail::DelegateKey key_;
  engine::EventOwner owner_;
  std::shared_ptr<Fn> fn_;
};
