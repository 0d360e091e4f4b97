#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/clr/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

bool Participates(const Collider& c) {
  return c.IsAlive() && !c.IsDestroyPending() && c.enabled() && c.Owner() && c.Owner()->activeInHierarchy();
}

struct Entry {
  Collider* collider;
  ColliderShape shape;
  const Rigidbody* body;
  float sweepKey;  // the box's low x; +inf for a shape gone NaN, so the sort stays ordered
  bool changed;    // since the last pass; a pair of two unchanged colliders keeps its last answer
};

bool Qualifies(const Entry& a, const Entry& b) {
  if (!a.collider->isTrigger && !b.collider->isTrigger) return false;
  if (!a.body && !b.body) return false;
  // Colliders of one body are one compound shape and never trigger each other.
  if (a.body && a.body == b.body) return false;
  if (a.collider->Owner() == b.collider->Owner()) return false;
  return a.shape.Overlaps(b.shape);
}

// Every live behaviour of the receiver's object hears about `other`, enabled or not.
void Deliver(const Collider& receiver, Collider& other) {
  const Ref<Collider> otherRef(&other);
  const std::vector<Component*> components = receiver.Owner()->ComponentsRaw();
  for (Component* c : components) {
    auto* mb = dynamic_cast<MonoBehaviour*>(c);
    if (!mb || !mb->IsAlive() || mb->IsDestroyPending()) continue;
    GuardedCall([&] { mb->OnTriggerEnter(otherRef); });
  }
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Subsystem<PhysicsWorld>(); }

void PhysicsWorld::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Physics) UpdateTriggers();
}

void PhysicsWorld::Forget(const Collider& collider) {
  collider.MarkTriggerChange();
  const int id = collider.GetInstanceID();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first == id || it->second == id) it = pairs_.erase(it);
    else ++it;
  }
}

void PhysicsWorld::UpdateTriggers() {
  ++passes_;
  std::vector<Entry> entries;
  for (Component* c : Engine::Current().FindComponents(Collider::StaticType(), false, false)) {
    auto* collider = dynamic_cast<Collider*>(c);
    if (!collider || !Participates(*collider)) continue;
    Entry e{collider, collider->CurrentShape(), collider->CurrentBody(), 0, false};
    e.changed = collider->TakeTriggerChange(passes_);
    const float lowX = e.shape.bounds.min().x;
    e.sweepKey = std::isnan(lowX) ? Mathf::Infinity : lowX;
    entries.push_back(e);
  }

  // Sweep along x; entries keep creation order, which fixes the pair order below.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t l, std::size_t r) { return entries.at(l).sweepKey < entries.at(r).sweepKey; });

  std::set<std::pair<int, int>> overlapping;
  std::vector<std::pair<std::size_t, std::size_t>> entered;
  for (std::size_t a = 0; a < order.size(); ++a) {
    const Entry& first = entries.at(order.at(a));
    const float highX = first.shape.bounds.max().x;
    for (std::size_t b = a + 1; b < order.size(); ++b) {
      const Entry& second = entries.at(order.at(b));
      if (second.sweepKey > highX) break;
      const std::size_t i = std::min(order.at(a), order.at(b));
      const std::size_t j = std::max(order.at(a), order.at(b));
      const std::pair<int, int> key{entries.at(i).collider->GetInstanceID(), entries.at(j).collider->GetInstanceID()};
      // Only a pair with a changed side can have started or stopped overlapping.
      const bool overlaps = first.changed || second.changed ? Qualifies(first, second) : pairs_.count(key) != 0;
      if (!overlaps) continue;
      overlapping.insert(key);
      if (!pairs_.count(key)) entered.emplace_back(i, j);
    }
  }
  pairs_ = std::move(overlapping);

  std::sort(entered.begin(), entered.end());
  for (const auto& [i, j] : entered) {
    Collider& a = *entries.at(i).collider;
    Collider& b = *entries.at(j).collider;
    // An earlier handler may have switched one off, deactivated or destroyed it: that blocks this contact.
    if (!Participates(a) || !Participates(b)) {
      pairs_.erase({a.GetInstanceID(), b.GetInstanceID()});
      a.MarkTriggerChange();
      b.MarkTriggerChange();
      continue;
    }
    Deliver(a, b);
    Deliver(b, a);
  }
}

}  // namespace engine
