#pragma once
// A set of engine objects kept in creation order, that a walk may visit while the visited code adds and
// removes members: a walk sees every member below its limit that is in the set when the walk reaches its
// place, as a loop over all objects checking each one's state would, at the cost of the members alone.
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

template <class T>
class CreationOrder {
  using Items = std::map<std::uint64_t, T*>;

 public:
  CreationOrder() = default;
  CreationOrder(const CreationOrder&) = delete;
  CreationOrder& operator=(const CreationOrder&) = delete;

  void Insert(std::uint64_t seq, T* item) { items_.emplace(seq, item); }
  void Erase(std::uint64_t seq) {
    auto it = items_.find(seq);
    if (it == items_.end()) return;
    // A walk standing on the leaving member moves on to the next one first.
    for (Cursor* c : cursors_)
      if (c->at == it) {
        ++c->at;
        c->moved = true;
      }
    items_.erase(it);
  }
  void Clear() {
    for (Cursor* c : cursors_) c->at = items_.end();
    items_.clear();
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  // Calls f(item) for the members with a sequence number below `limit`, in order. Walks may nest.
  template <class F>
  void Walk(std::uint64_t limit, F&& f) {
    Cursor cursor{items_.begin(), false};
    cursors_.push_back(&cursor);
    struct Leave {
      std::vector<Cursor*>& cursors;
      Cursor* mine;
      ~Leave() { std::erase(cursors, mine); }
    } leave{cursors_, &cursor};
    while (cursor.at != items_.end() && cursor.at->first < limit) {
      cursor.moved = false;
      f(*cursor.at->second);
      if (!cursor.moved) ++cursor.at;
    }
  }

  // Plain iteration for callers that change nothing while they read.
  typename Items::const_iterator begin() const { return items_.begin(); }
  typename Items::const_iterator end() const { return items_.end(); }

 private:
  struct Cursor {
    typename Items::iterator at;
    bool moved;
  };
  Items items_;
  std::vector<Cursor*> cursors_;
};

}  // namespace engine
