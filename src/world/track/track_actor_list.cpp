#include "world/track/track_actor_list.h"

#include <algorithm>

#include "engine/clr/exceptions.h"
#include "engine/math/mathf.h"
#include "entities/base/grid_actor.h"

using engine::Ref;

std::int64_t TrackActorList::Key(int x, int z) {
  return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

void TrackActorList::Add(Ref<GridActor> actor, int group) {
  const auto seq = static_cast<Seq>(slots_.size());
  slots_.push_back({actor, 0, group < 0 ? kNoGroup : group, false, false});
  order_.push_back(seq);
  if (group < 0) {
    loose_.push_back(seq);
  } else {
    if (static_cast<std::size_t>(group) >= groups_.size()) groups_.resize(static_cast<std::size_t>(group) + 1);
    groups_.at(static_cast<std::size_t>(group)).push_back(seq);
  }
  Reindex(slots_.back(), seq);
}

bool TrackActorList::Remove(const Ref<GridActor>& actor) {
  auto it = std::find_if(order_.begin(), order_.end(), [&](Seq seq) { return slots_.at(seq).actor == actor; });
  if (it == order_.end()) return false;
  const Seq seq = *it;
  order_.erase(it);
  Slot& slot = slots_.at(seq);
  Unindex(slot, seq);
  std::erase(slot.group == kNoGroup ? loose_ : groups_.at(static_cast<std::size_t>(slot.group)), seq);
  slot.removed = true;
  slot.actor = Ref<GridActor>();
  return true;
}

void TrackActorList::Clear() {
  order_.clear();
  slots_.clear();
  cells_.clear();
  groups_.clear();
  loose_.clear();
}

Ref<GridActor> TrackActorList::operator[](int index) const {
  if (index < 0 || index >= Count())
    throw engine::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the collection.");
  return slots_.at(order_.at(static_cast<std::size_t>(index))).actor;
}

bool TrackActorList::Contains(const Ref<GridActor>& actor) const {
  return std::any_of(order_.begin(), order_.end(), [&](Seq seq) { return slots_.at(seq).actor == actor; });
}

engine::List<Ref<GridActor>> TrackActorList::ToList() const {
  engine::List<Ref<GridActor>> out;
  for (Seq seq : order_) out.Add(slots_.at(seq).actor);
  return out;
}

void TrackActorList::Unindex(Slot& slot, Seq seq) {
  if (!slot.indexed) return;
  auto it = cells_.find(slot.cell);
  if (it != cells_.end()) {
    auto pos = std::lower_bound(it->second.begin(), it->second.end(), seq);
    if (pos != it->second.end() && *pos == seq) it->second.erase(pos);
    if (it->second.empty()) cells_.erase(it);
  }
  slot.indexed = false;
}

void TrackActorList::Reindex(Slot& slot, Seq seq) {
  // A destroyed actor stands nowhere; it keeps its list entry, as a list of references would.
  if (slot.removed || slot.actor == nullptr) {
    Unindex(slot, seq);
    return;
  }
  const engine::Vector3 cell = slot.actor->UpdateCell();
  const std::int64_t key = Key(engine::CastToInt(cell.x), engine::CastToInt(cell.z));
  if (slot.indexed && slot.cell == key) return;
  Unindex(slot, seq);
  auto& bucket = cells_[key];
  bucket.insert(std::upper_bound(bucket.begin(), bucket.end(), seq), seq);
  slot.cell = key;
  slot.indexed = true;
}

void TrackActorList::Refresh(const Ref<GridActor>& actor) {
  for (Seq seq : order_)
    if (slots_.at(seq).actor == actor) Reindex(slots_.at(seq), seq);
}

void TrackActorList::RefreshGroups(int first, int last) {
  const int end = std::min(last + 1, static_cast<int>(groups_.size()));
  for (int g = std::max(first, 0); g < end; ++g)
    for (Seq seq : groups_.at(static_cast<std::size_t>(g))) Reindex(slots_.at(seq), seq);
}

void TrackActorList::RefreshAll() {
  for (Seq seq : order_) Reindex(slots_.at(seq), seq);
}

Ref<GridActor> TrackActorList::FindAt(int x, int z) {
  for (Seq seq : loose_) Reindex(slots_.at(seq), seq);
  const std::int64_t key = Key(x, z);
  auto bucketIt = cells_.find(key);
  if (bucketIt == cells_.end()) return Ref<GridActor>();
  // Verifying an actor may move it to another bucket, so walk a copy.
  const std::vector<Seq> candidates = bucketIt->second;
  for (Seq seq : candidates) {
    Slot& slot = slots_.at(seq);
    Reindex(slot, seq);
    if (slot.indexed && slot.cell == key) return slot.actor;
  }
  return Ref<GridActor>();
}
