#pragma once
// Where the cloud clients' answers meet the game: a call registers its completion here on the main
// thread and hands its worker a slot; the worker fills the slot, and the dispatcher component's Update
// runs the completion on the main thread, in a frame after the one that made the call, in the order the
// answers came. Completions never leave the main thread, so nothing the game captured in them is touched
// or destroyed by a worker.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/mono_behaviour.h"

namespace engine::net {

// What a worker hands back: the text of an answer, or why there is none.
struct CloudResult {
  std::string error;
  std::string body;
  bool hasResponse = false;
};

class CloudDispatcher : public MonoBehaviour {
  ENGINE_OBJECT(CloudDispatcher, MonoBehaviour)

 public:
  // Filled once by a worker; read by the main thread.
  class Slot {
   public:
    void Fill(CloudResult result);
    std::optional<std::pair<std::uint64_t, CloudResult>> Take();

   private:
    std::mutex mutex_;
    std::optional<CloudResult> result_;
    std::uint64_t order_ = 0;
  };

  // Main thread only. The completion runs through the engine's guard.
  static std::shared_ptr<Slot> Register(std::function<void(const CloudResult&)> done);
  // Completes a call without a worker (a call that cannot start), still in a later frame.
  static void CompleteLater(std::function<void(const CloudResult&)> done, CloudResult result);
  static std::size_t Pending();
  // Drops every pending completion without running it (a new engine starts with none).
  static void Reset();

  void Update() override;

 private:
  struct Call {
    std::shared_ptr<Slot> slot;
    std::function<void(const CloudResult&)> done;
    int frame = 0;
  };
  static std::vector<Call>& Calls();
};

}  // namespace engine::net
