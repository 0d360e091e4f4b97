#pragma once
// The object's pose in its parent's space, and the hierarchy (children keep sibling order).
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace engine {

class Transform : public Component {
  ENGINE_OBJECT(Transform, Component)

  Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  // Unlinks itself from its parent and its children, whatever order a teardown frees them in.
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(Vector3 p) {
    localPosition_ = p;
    PlaceChanged(true);
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(Quaternion q) {
    localRotation_ = q;
    PlaceChanged(false);
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(Vector3 s) {
    localScale_ = s;
    PlaceChanged(false);
    Touch();
  }

  Vector3 position() const;
  void set_position(Vector3 world);
  Quaternion rotation() const;
  void set_rotation(Quaternion world);
  // Each angle in [0, 360); within 1e-4 of 360 reads 0.
  Vector3 eulerAngles() const;
  void set_eulerAngles(Vector3 degrees);
  Vector3 localEulerAngles() const;
  void set_localEulerAngles(Vector3 degrees);
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;
  Vector3 InverseTransformDirection(Vector3 world) const;
  void Translate(Vector3 worldOffset);
  void Rotate(Vector3 eulerDegrees);

  Ref<Transform> parent() const { return parent_ ? Ref<Transform>(parent_) : Ref<Transform>(); }
  void set_parent(const Ref<Transform>& p) { SetParent(p, true); }
  // Keeps the world pose by default; none detaches.
  void SetParent(const Ref<Transform>& p, bool worldPositionStays = true);
  Ref<Transform> root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws when out of range, as the engine does.
  Ref<Transform> GetChild(int index) const;
  // A direct child by name; "a/b" walks a path. None when absent.
  Ref<Transform> Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Ref<Transform>& other) const;

  // Place watchers: each is told after this transform's world position may have changed (its own move, an
  // ancestor's move, turn or scale, or a new parent), so an index of where objects stand stays exact
  // without asking every object. A change costs what is watched below it, never the whole hierarchy. A
  // watcher goes with its transform.
  using WatchToken = std::uint64_t;
  WatchToken AddPlaceWatcher(std::function<void()> watcher);
  void RemovePlaceWatcher(WatchToken token);

  // Engine internals.
  // Grows whenever the world pose may have changed (this transform's pose or parent, or an ancestor's):
  // the largest of the chain's change numbers, which are engine-wide, so a later change is always larger.
  std::uint64_t WorldPoseVersion() const;
  Transform* ParentRaw() const { return parent_; }
  const std::vector<Transform*>& ChildrenRaw() const { return children_; }
  void DetachFromParent();

 private:
  friend class Engine;
  void Touch() { poseVersion_ = ++poseChanges_; }

  static inline std::uint64_t poseChanges_ = 0;
  std::uint64_t poseVersion_ = 0;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<std::pair<WatchToken, std::function<void()>>> watchers_;
  // Watchers on this transform and every transform below it.
  int watchedBelow_ = 0;

  // Tells the watchers below (and, when `self`, this transform's own) that their place may have changed.
  void PlaceChanged(bool self);
  // Adds `delta` to the watched counts of this transform and its ancestors.
  void CountWatched(int delta);
};

}  // namespace engine
