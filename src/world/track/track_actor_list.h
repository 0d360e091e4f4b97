#pragma once
// The grid actors registered on a track, in registration order, with an index from the cell each actor
// stands on to the actors there, so "who stands on this cell" costs the same on a long track as on a short
// one.
//
// The answer is the first actor in list order that still exists and whose current cell (UpdateCell) has
// the asked x and z. The index is exact: every actor's transform tells the list whenever its world
// position may have changed (a step, a warp, a placement, its chunk moving, a new parent), and the list
// files the actor under the cell it now stands on. So an actor is found wherever it walks, however far
// from the chunk it came with.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

class GridActor;

class TrackActorList {
 public:
  TrackActorList() = default;
  // Its actors' transforms call back into it.
  TrackActorList(const TrackActorList&) = delete;
  TrackActorList& operator=(const TrackActorList&) = delete;
  ~TrackActorList();

  void Add(engine::Ref<GridActor> actor);
  // Removes the first equal entry, as a list does; false when it is not in the list.
  bool Remove(const engine::Ref<GridActor>& actor);
  void Clear();

  int Count() const { return static_cast<int>(order_.size()); }
  bool Empty() const { return order_.empty(); }
  // Throws ArgumentOutOfRangeException on a bad index.
  engine::Ref<GridActor> operator[](int index) const;
  bool Contains(const engine::Ref<GridActor>& actor) const;
  // A copy of the actors in list order.
  engine::List<engine::Ref<GridActor>> ToList() const;

  // The first actor in list order that still exists and stands on (x, z); none when nobody does.
  engine::Ref<GridActor> FindAt(int x, int z);

 private:
  // Index into slots_; never reused.
  using Seq = std::uint32_t;
  struct Slot {
    engine::Ref<GridActor> actor;
    // The transform told to report the actor's moves, and its registration.
    engine::Ref<engine::Transform> watched;
    engine::Transform::WatchToken token = 0;
    std::int64_t cell = 0;
    bool indexed = false;
  };

  static std::int64_t Key(int x, int z);
  // Files the slot under the cell its actor stands on now; a destroyed actor stands nowhere.
  void Reindex(Seq seq);
  void Unindex(Slot& slot, Seq seq);
  void StopWatching(Slot& slot);

  // List order.
  std::vector<Seq> order_;
  std::vector<Slot> slots_;
  // Cell key → sequence numbers in ascending (list) order.
  std::unordered_map<std::int64_t, std::vector<Seq>> cells_;
};
