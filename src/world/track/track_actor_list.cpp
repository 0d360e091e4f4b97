/*
 * Keeps actors in the order they were added and also files them by grid cell, so a lookup by cell
 * need not scan the whole list. Each actor gets a numbered slot; order_ lists the slots in use and
 * cells_ maps a packed x and z to slot numbers. A watcher on the actor's transform calls Reindex,
 * which moves the slot to its new cell. The watchers capture this, so Clear, which the destructor
 * also runs, removes them before the slots go.
 */
#include "world/track/track_actor_list.h"

#include <algorithm>

#include "engine/clr/exceptions.h"
#include "engine/math/mathf.h"
#include "world/grid/grid_actor.h"

using engine::Ref;

// x takes the high 32 bits and z the low ones. The unsigned cast keeps a negative z out of the
// high half: -1 becomes 0xFFFFFFFF.
std::int64_t TrackActorList::Key(int x, int z) {
  return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::int64_t>(static_cast<std::uint32_t>(z));
}

TrackActorList::~TrackActorList() { Clear(); }

void TrackActorList::Add(Ref<GridActor> actor) {
  const auto seq = static_cast<Seq>(slots_.size());
  slots_.push_back({actor, {}, 0, 0, false});
  order_.push_back(seq);
  if (actor != nullptr) {
    Slot& slot = slots_.back();
    slot.watched = actor->transform();
    // Captures the slot number rather than a reference, which would dangle when slots_ grows.
    slot.token = slot.watched->AddPlaceWatcher([this, seq] { Reindex(seq); });
  }
  Reindex(seq);
}

bool TrackActorList::Remove(const Ref<GridActor>& actor) {
  auto it = std::find_if(order_.begin(), order_.end(), [&](Seq seq) { return slots_.at(seq).actor == actor; });
  if (it == order_.end()) return false;
  const Seq seq = *it;
  order_.erase(it);
  Slot& slot = slots_.at(seq);
  Unindex(slot, seq);
  StopWatching(slot);
  // The slot is emptied but not erased: erasing would shift the numbers that order_, cells_ and
  // the watchers hold.
  slot.actor = Ref<GridActor>();
  return true;
}

void TrackActorList::Clear() {
  for (Slot& slot : slots_) StopWatching(slot);
  order_.clear();
  slots_.clear();
  cells_.clear();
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

void TrackActorList::StopWatching(Slot& slot) {
  if (slot.watched != nullptr) slot.watched->RemovePlaceWatcher(slot.token);
  slot.watched = Ref<engine::Transform>();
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

void TrackActorList::Reindex(Seq seq) {
  Slot& slot = slots_.at(seq);
  // A destroyed actor stands nowhere; it keeps its list entry, as a list of references would.
  if (slot.actor == nullptr) {
    Unindex(slot, seq);
    return;
  }
  const engine::Vector3 cell = slot.actor->UpdateCell();
  const std::int64_t key = Key(engine::CastToInt(cell.x), engine::CastToInt(cell.z));
  // A move within the same cell ends here and leaves the buckets alone.
  if (slot.indexed && slot.cell == key) return;
  Unindex(slot, seq);
  auto& bucket = cells_[key];
  // Buckets stay sorted by slot number, so 5 goes between 2 and 7. Unindex's binary search relies
  // on this, and FindAt returns the earliest added actor.
  bucket.insert(std::upper_bound(bucket.begin(), bucket.end(), seq), seq);
  slot.cell = key;
  slot.indexed = true;
}

Ref<GridActor> TrackActorList::FindAt(int x, int z) {
  auto bucket = cells_.find(Key(x, z));
  if (bucket == cells_.end()) return Ref<GridActor>();
  // Actors destroyed since they were filed stand nowhere: they leave the cell as they are passed.
  std::vector<Seq>& filed = bucket->second;
  // Only destroyed actors at the front are dropped; one behind a living actor stays filed until it
  // gets there or is reindexed.
  while (!filed.empty() && slots_.at(filed.front()).actor == nullptr) {
    slots_.at(filed.front()).indexed = false;
    filed.erase(filed.begin());
  }
  if (filed.empty()) {
    cells_.erase(bucket);
    return Ref<GridActor>();
  }
  return slots_.at(filed.front()).actor;
}
