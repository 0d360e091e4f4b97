#pragma once
// A bus listener: a bound method (target and method), equal to another when both bind the same method to
// the same target. Owned by its target, so a destroyed scene object's callback is skipped and dropped.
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
    engine::Ref<T> ref(target);
    GameEventCallback cb;
    cb.key_ = engine::detail::DelegateKey::Make(target, method);
    cb.owner_ = engine::EventOwner::Of(*target);
    cb.fn_ = std::make_shared<Fn>([ref, method](GameEvent& e) { (ref.Get()->*method)(e); });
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
    return cb;
  }
  // A callable with an identity of its own (equal only to copies of itself), owned by `owner`.
  static GameEventCallback Of(engine::EventOwner owner, Fn fn) {
    GameEventCallback cb;
    cb.fn_ = std::make_shared<Fn>(std::move(fn));
    cb.key_.target = cb.fn_.get();
    cb.owner_ = std::move(owner);
    return cb;
  }

  bool Alive() const { return fn_ && owner_.Alive(); }
  void operator()(GameEvent& e) const { (*fn_)(e); }
  bool operator==(const GameEventCallback& other) const { return key_ == other.key_; }

 private:
  engine::detail::DelegateKey key_;
  engine::EventOwner owner_;
  std::shared_ptr<Fn> fn_;
};
