/*
 * Wraps shared_ptr and vector so that a null dereference, a bad index, or a duplicate or missing
 * key raises a typed exception. Ptr shares ownership of its object, while List, Array and
 * OrderedMap own their elements, so copying a container copies its elements. The checks sit in the
 * calls that take an index or key; iteration and Items() reach the vector directly and follow its
 * usual iterator invalidation rules.
 */
#pragma once
// Checked stand-ins for the class library's plain-object references and collections: misuse throws the
// class library's exception instead of being undefined behaviour, so the guard can log it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/clr/exceptions.h"

namespace engine {

// A plain (garbage-collected) object reference. Back-links must not be a second Ptr, or the pair leaks.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  explicit Ptr(std::shared_ptr<T> p) : p_(std::move(p)) {}
  // Converts implicitly only where U* converts to T*, such as derived to base, and shares the same
  // ownership count.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ptr(const Ptr<U>& other) : p_(other.Shared()) {}

  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }
  // Compares identity, not content: two Ptrs are equal when they point to the same object.
  template <class U>
  bool operator==(const Ptr<U>& other) const { return p_ == other.Shared(); }

  const std::shared_ptr<T>& Shared() const { return p_; }
  // For back-links: it does not keep the object alive, so lock it and test the result before use.
  std::weak_ptr<T> Weak() const { return p_; }

  // A checked downcast: none when the object is not a U.
  template <class U>
  Ptr<U> As() const { return Ptr<U>(std::dynamic_pointer_cast<U>(p_)); }

 private:
  // A const Ptr still gives a mutable T; only the reference itself is const.
  T& Deref() const {
    if (!p_) throw NullReferenceException("Object reference not set to an instance of an object");
    return *p_;
  }
  std::shared_ptr<T> p_;
};

// Ownership by a shared_ptr is what lets a type derived from enable_shared_from_this call
// shared_from_this, though not yet inside its constructor.
template <class T, class... Args>
Ptr<T> MakePlain(Args&&... args) {
  return Ptr<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// The class library's growable list: indexes are checked.
template <class T>
class List {
 public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;
  List(std::initializer_list<T> init) : items_(init) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  void Add(T value) { items_.push_back(std::move(value)); }
  void Clear() { items_.clear(); }
  void Insert(int index, T value) {
    // An index equal to Count is allowed and appends: with 3 items, Insert takes 0 to 3 while
    // RemoveAt takes 0 to 2.
    if (index < 0 || index > Count()) throw ArgumentOutOfRangeException("index");
    items_.insert(items_.begin() + index, std::move(value));
  }
  void RemoveAt(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
  }
  // Removes the first equal entry, as the class library does.
  bool Remove(const T& value) {
    // Uses the element type's own ==, so a list of Ptr removes by identity.
    auto it = std::find(items_.begin(), items_.end(), value);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool Contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }
  int IndexOf(const T& value) const {
    auto it = std::find(items_.begin(), items_.end(), value);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  template <class Pred>
  int RemoveAll(Pred pred) {
    // remove_if moves the kept entries forward in their order and returns where the leftover tail
    // begins. With 2 matches among 5 entries the tail starts at index 3, and its length, 2, must
    // be taken before the erase.
    auto it = std::remove_if(items_.begin(), items_.end(), pred);
    int removed = static_cast<int>(items_.end() - it);
    items_.erase(it, items_.end());
    return removed;
  }

  T& operator[](int index) {
    Check(index);
    // Check has already refused negatives; the cast alone would turn -1 into a huge index.
    return items_[static_cast<std::size_t>(index)];
  }
  const T& operator[](int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  std::vector<T>& Items() { return items_; }
  const std::vector<T>& Items() const { return items_; }
  bool operator==(const List& other) const { return items_ == other.items_; }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Count())
      throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  std::vector<T> items_;
};

// A fixed-size array whose indexing throws IndexOutOfRangeException, as the class library's arrays do.
template <class T>
class Array {
 public:
  Array() = default;
  // A negative length gives an empty array, and elements are value-initialised, so numbers start
  // at 0. Brackets matter: Array<int>(3) holds three zeros, while Array<int>{3} picks the
  // initializer list and holds the single number 3.
  explicit Array(int length) : items_(static_cast<std::size_t>(std::max(length, 0))) {}
  Array(std::initializer_list<T> init) : items_(init) {}
  int Length() const { return static_cast<int>(items_.size()); }
  T& operator[](int index) {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
  }
  const T& operator[](int index) const {
    Check(index);
    return items_[static_cast<std::size_t>(index)];
  }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& Items() { return items_; }
  const std::vector<T>& Items() const { return items_; }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Length()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
  std::vector<T> items_;
};

// A map that keeps insertion order (analytics tables, event parameters).
template <class K, class V>
class OrderedMap {
 public:
  // Replacing a value keeps the key's original place: setting a again after a and b still iterates
  // a, then b.
  void Set(const K& key, V value) {
    for (auto& entry : entries_)
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    entries_.emplace_back(key, std::move(value));
  }
  // Adding an existing key throws, as the class library's dictionary does.
  void Add(const K& key, V value) {
    if (ContainsKey(key)) throw ArgumentException("An item with the same key has already been added.");
    entries_.emplace_back(key, std::move(value));
  }
  bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
  // A linear scan, meant for small tables. The pointer leads into the entries, so adding or
  // removing a key can leave it dangling.
  const V* Find(const K& key) const {
    for (const auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  V* Find(const K& key) {
    for (auto& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  // For keys that must be present; Find answers null instead of throwing.
  const V& At(const K& key) const {
    if (const V* v = Find(key)) return *v;
    throw KeyNotFoundException("The given key was not present in the dictionary.");
  }
  bool Remove(const K& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        // Returning at once avoids using the iterator that erase invalidated, and one removal is
        // enough because Set and Add keep keys unique.
        entries_.erase(it);
        return true;
      }
    return false;
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }
  // Iteration is read-only, so a loop cannot alter a key and break uniqueness; change values
  // through Set or the non-const Find.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<K, V>> entries_;
};

}  // namespace engine
