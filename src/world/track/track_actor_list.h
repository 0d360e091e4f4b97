#pragma once
// The grid actors registered on a track, in registration order, with an index from each actor's last
// known cell to the actor, so "who stands on this cell" costs the same on a long track as on a short one.
//
// The answer is the first actor in list order that still exists and whose current cell (UpdateCell) has
// the asked x and z. The index is a hint that is always verified: an actor found under a cell is re-read
// before it is returned, and every actor re-read is filed under the cell it now stands on. Actors are
// re-read when they are added, when the track refreshes the actors near a looked-up row (by group), and
// when code that puts an actor somewhere directly calls Refresh. Actors added without a group (not through
// a chunk) are re-read on every lookup.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/object/ref.h"

class GridActor;

class TrackActorList {
 public:
  // No group: the actor is re-read on every lookup.
  static constexpr int kNoGroup = -1;

  // Appends the actor; `group` is the index of the chunk it came with.
  void Add(engine::Ref<GridActor> actor, int group = kNoGroup);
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

  // Re-reads where the actor stands (every entry of it).
  void Refresh(const engine::Ref<GridActor>& actor);
  // Re-reads every actor of the groups first..last (inclusive).
  void RefreshGroups(int first, int last);
  // Re-reads every actor.
  void RefreshAll();

 private:
  // Index into slots_; never reused.
  using Seq = std::uint32_t;
  struct Slot {
    engine::Ref<GridActor> actor;
    std::int64_t cell = 0;
    int group = kNoGroup;
    bool indexed = false;
    bool removed = false;
  };

  static std::int64_t Key(int x, int z);
  void Reindex(Slot& slot, Seq seq);
  void Unindex(Slot& slot, Seq seq);

  // List order.
  std::vector<Seq> order_;
  std::vector<Slot> slots_;
  // Cell key → sequence numbers in ascending (list) order.
  std::unordered_map<std::int64_t, std::vector<Seq>> cells_;
  // Group (a chunk index) → its actors.
  std::vector<std::vector<Seq>> groups_;
  std::vector<Seq> loose_;
};
