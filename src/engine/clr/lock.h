#pragma once
// The class library's lock: re-entrant, so a getter that holds it while AddComponent runs an Awake that
// asks the same getter does not deadlock.
#include <mutex>

namespace engine {

class Lock {
 public:
  void Enter() { mutex_.lock(); }
  void Exit() { mutex_.unlock(); }
  // Held for the scope; released also when an exception passes through.
  class Scope {
   public:
    explicit Scope(Lock& lock) : guard_(lock.mutex_) {}

   private:
    std::lock_guard<std::recursive_mutex> guard_;
  };

 private:
  std::recursive_mutex mutex_;
};

}  // namespace engine
