/*
 * Keeps pending calls in a map ordered by due time and sequence number, plus an index from
 * instance id to keys, so cancelling or querying one component needs no scan of the whole map.
 * Schedule resolves the method and passes a record to Insert; RunDue takes each due record out of
 * both containers, invokes it and sends repeating ones back through Insert. The two containers
 * have to change together. While a body runs, its record is in neither, so Cancel reaches it
 * through running_.
 */
#include "engine/loop/invoke_scheduler.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "engine/object/mono_behaviour.h"

namespace engine {

void InvokeScheduler::Schedule(MonoBehaviour& target, std::string_view methodName, double now, float delay,
                               float rate) {
  const MethodInfo* info = target.GetType().FindMethod(methodName);
  if (!info) {
    Debug::LogError("Trying to Invoke method: " + target.GetType().name + "." + std::string(methodName) +
                    " couldn't be called.");
    return;
  }
  if (info->argKind != ArgKind::None) {
    Debug::LogError("Trying to Invoke method: " + target.GetType().name + "." + std::string(methodName) +
                    " takes an argument and can't be invoked by name.");
    return;
  }
  Call call;
  call.target = Ref<MonoBehaviour>(&target);
  call.instanceId = target.GetInstanceID();
  call.method = std::string(methodName);
  call.info = info;
  call.rate = rate;
  Insert(std::move(call), now + std::max(0.0, static_cast<double>(delay)));
}

void InvokeScheduler::Insert(Call call, double due) {
  // The sequence number keeps keys unique and runs calls with equal due times in the order they
  // were scheduled.
  Key key{due, nextSeq_++};
  byInstance_[call.instanceId].push_back(key);
  calls_.emplace(key, std::move(call));
}

void InvokeScheduler::Unindex(int instanceId, const Key& key) {
  auto it = byInstance_.find(instanceId);
  if (it == byInstance_.end()) return;
  auto& keys = it->second;
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
  if (keys.empty()) byInstance_.erase(it);
}

void InvokeScheduler::Cancel(int instanceId) {
  auto it = byInstance_.find(instanceId);
  // Set before the early return below, because the running call may have been the instance's last
  // indexed one.
  if (running_.instanceId == instanceId) running_.cancelled = true;
  if (it == byInstance_.end()) return;
  for (const Key& key : it->second) calls_.erase(key);
  byInstance_.erase(it);
}

void InvokeScheduler::Cancel(int instanceId, std::string_view methodName) {
  if (running_.instanceId == instanceId && running_.method && *running_.method == methodName)
    running_.cancelled = true;
  auto it = byInstance_.find(instanceId);
  if (it == byInstance_.end()) return;
  auto& keys = it->second;
  // The predicate also erases the matching record from calls_, so one pass updates both
  // containers.
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [&](const Key& key) {
                              auto c = calls_.find(key);
                              if (c == calls_.end() || c->second.method != methodName) return false;
                              calls_.erase(c);
                              return true;
                            }),
             keys.end());
  if (keys.empty()) byInstance_.erase(it);
}

bool InvokeScheduler::IsInvoking(int instanceId) const { return byInstance_.count(instanceId) != 0; }

bool InvokeScheduler::IsInvoking(int instanceId, std::string_view methodName) const {
  auto it = byInstance_.find(instanceId);
  if (it == byInstance_.end()) return false;
  for (const Key& key : it->second) {
    auto c = calls_.find(key);
    if (c != calls_.end() && c->second.method == methodName) return true;
  }
  return false;
}

void InvokeScheduler::RunDue(double now) {
  // Anything inserted from here on gets a number at or above this one, so a body that schedules
  // with zero delay cannot keep the loop going forever.
  const std::uint64_t phaseStart = nextSeq_;
  auto it = calls_.begin();
  while (it != calls_.end() && it->first.first <= now) {
    if (it->first.second >= phaseStart) {  // scheduled during this phase: next frame
      ++it;
      continue;
    }
    Key key = it->first;
    Call call = std::move(it->second);
    calls_.erase(it);
    // Both entries go before the invocation, so the body may schedule or cancel freely.
    Unindex(call.instanceId, key);

    MonoBehaviour* target = call.target.Get();
    if (target && !target->IsDestroyPending()) {
      running_ = {call.instanceId, &call.method, false};
      GuardedCall([&] { call.info->invoke(*target, MethodArg{}); });
      bool cancelled = running_.cancelled;
      running_ = {};
      // Re-armed from its due time, not from now, so a repeating call never drifts.
      if (call.rate >= 0 && !cancelled && call.target.Get() && !call.target->IsDestroyPending()) {
        // With due 1.0, rate 0.1 and now 1.35 the next due time is 1.1, already past, but its new
        // sequence number holds it until the next RunDue. A late call thus catches up one run per
        // phase.
        const double nextDue = key.first + call.rate;
        Insert(std::move(call), nextDue);
      }
    }
    // The body may have erased any entry, so the position is found again from the key instead of a
    // saved iterator.
    it = calls_.upper_bound(key);
  }
}

void InvokeScheduler::Clear() {
  calls_.clear();
  byInstance_.clear();
}

}  // namespace engine
