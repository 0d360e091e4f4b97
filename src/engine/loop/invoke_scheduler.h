#pragma once
// Named delayed and repeating calls: keyed per component instance, several pending calls of one name
// allowed, run in (due, scheduling order), in scaled time.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_info.h"

namespace engine {

class MonoBehaviour;

class InvokeScheduler {
 public:
  // delay < 0 counts as 0; rate < 0 means a single call.
  void Schedule(MonoBehaviour& target, std::string_view methodName, double now, float delay, float rate);
  void Cancel(int instanceId);
  void Cancel(int instanceId, std::string_view methodName);
  bool IsInvoking(int instanceId) const;
  bool IsInvoking(int instanceId, std::string_view methodName) const;
  // Runs every call due at `now` that was scheduled before this phase began.
  void RunDue(double now);
  std::size_t PendingCount() const { return calls_.size(); }
  void Clear();

 private:
  using Key = std::pair<double, std::uint64_t>;  // (due, sequence)
  struct Call {
    Ref<MonoBehaviour> target;
    int instanceId = 0;
    std::string method;
    const MethodInfo* info = nullptr;
    float rate = -1;
  };
  void Insert(Call call, double due);
  void Unindex(int instanceId, const Key& key);

  std::map<Key, Call> calls_;
  std::unordered_map<int, std::vector<Key>> byInstance_;
  std::uint64_t nextSeq_ = 0;
  // The repeating call whose body is running, so it can cancel itself.
  struct Running {
    int instanceId = 0;
    const std::string* method = nullptr;
    bool cancelled = false;
  } running_;
};

}  // namespace engine
