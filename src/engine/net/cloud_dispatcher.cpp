#include "engine/net/cloud_dispatcher.h"

#include <algorithm>
#include <atomic>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace engine::net {

namespace {

// Shared by all slots, whose separate mutexes could not order them against each other.
std::atomic<std::uint64_t> answerOrder{0};

}  // namespace

void CloudDispatcher::Slot::Fill(CloudResult result) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first result wins; a later Fill changes neither the result nor its place in the order.
  if (result_) return;
  result_ = std::move(result);
  order_ = ++answerOrder;
}

std::optional<std::pair<std::uint64_t, CloudResult>> CloudDispatcher::Slot::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!result_) return std::nullopt;
  // Copies the result and leaves it in the slot; Update avoids a second delivery by erasing the
  // call.
  return std::make_pair(order_, *result_);
}

std::vector<CloudDispatcher::Call>& CloudDispatcher::Calls() {
  static std::vector<Call> calls;
  return calls;
}

std::shared_ptr<CloudDispatcher::Slot> CloudDispatcher::Register(std::function<void(const CloudResult&)> done) {
  auto slot = std::make_shared<Slot>();
  Calls().push_back({slot, std::move(done), Engine::Current().clock().frameCount});
  return slot;
}

void CloudDispatcher::CompleteLater(std::function<void(const CloudResult&)> done, CloudResult result) {
  Register(std::move(done))->Fill(std::move(result));
}

std::size_t CloudDispatcher::Pending() { return Calls().size(); }

// A worker still holding a dropped slot can fill it, as its shared pointer keeps the slot alive,
// but nobody reads the answer.
void CloudDispatcher::Reset() { Calls().clear(); }

void CloudDispatcher::Update() {
  std::vector<Call>& calls = Calls();
  if (calls.empty()) return;
  const int frame = Engine::Current().clock().frameCount;
  struct Due {
    std::uint64_t order;
    CloudResult result;
    std::function<void(const CloudResult&)> done;
  };
  std::vector<Due> due;
  // Taken out first: a completion that calls again registers for a later frame.
  for (auto it = calls.begin(); it != calls.end();) {
    std::optional<std::pair<std::uint64_t, CloudResult>> answer;
    // A call made in frame 10 and answered at once waits here until frame 11 or later.
    if (it->frame < frame) answer = it->slot->Take();
    if (!answer) {
      ++it;
      continue;
    }
    due.push_back({answer->first, std::move(answer->second), std::move(it->done)});
    it = calls.erase(it);
  }
  // Calls are listed in the order they were made. If the second was answered first, its number is
  // lower and it runs first.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.order < b.order; });
  for (Due& d : due) {
    if (d.done) GuardedCall([&] { d.done(d.result); });
  }
}

}  // namespace engine::net
