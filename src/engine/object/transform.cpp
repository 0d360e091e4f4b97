/*
 * Holds a hierarchy of transforms, storing only local position, rotation and scale and working out
 * world values by walking up the parents. World setters convert back into the parent's space
 * before storing. Position and rotation setters here also tell place watchers, and watchedBelow_
 * counts the watchers in each subtree so that unwatched branches are skipped. That count must stay
 * right on every ancestor whenever watchers or parents change.
 */
#include "engine/object/transform.h"

#include <algorithm>
#include <string>

#include "engine/loop/engine.h"
#include "engine/object/game_object.h"

namespace engine {
namespace {

// A zero scale axis has no inverse, so it yields 0 rather than infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// Scales, then rotates, then moves: with scale 2, no rotation and position (1, 0, 0), the point
// (3, 0, 0) becomes (7, 0, 0).
Vector3 LocalToParent(const Transform& t, Vector3 p) {
  return t.localRotation() * Vector3::Scale(t.localScale(), p) + t.localPosition();
}

// Undoes LocalToParent in reverse order: (7, 0, 0) in the same example gives (7 - 1) / 2 = 3 on x.
Vector3 ParentToLocal(const Transform& t, Vector3 p) {
  Vector3 unrotated = Quaternion::Inverse(t.localRotation()) * (p - t.localPosition());
  Vector3 s = t.localScale();
  return {SafeDivide(unrotated.x, s.x), SafeDivide(unrotated.y, s.y), SafeDivide(unrotated.z, s.z)};
}

}  // namespace

Transform::~Transform() {
  DetachFromParent();
  // Clears the back pointers, which would otherwise dangle. The children become roots, and their
  // local values now count as world values.
  for (Transform* child : children_) child->parent_ = nullptr;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  PlaceChanged(true);
  Touch();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(Quaternion world) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
  // Turning does not move this transform's own origin, only what hangs below it, so its own
  // watchers are not called.
  PlaceChanged(false);
  Touch();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(Vector3 degrees) { set_rotation(Quaternion::Euler(degrees)); }
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::set_localEulerAngles(Vector3 degrees) { set_localRotation(Quaternion::Euler(degrees)); }

// Multiplies axis by axis and ignores rotation, so it cannot express the skew of a child rotated
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = LocalToParent(*this, local);
  // Goes outwards, own transform first and then the parent's; InverseTransformPoint must start
  // from the root instead.
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return ParentToLocal(*this, p);
}

Vector3 Transform::TransformDirection(Vector3 local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

void Transform::Translate(Vector3 worldOffset) { set_position(position() + worldOffset); }

// Multiplying on the right turns about the transform's own axes, not the parent's.
void Transform::Rotate(Vector3 eulerDegrees) { set_localRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

std::uint64_t Transform::WorldPoseVersion() const {
  std::uint64_t version = poseVersion_;
  // Takes the highest version on the path to the root, so own 4 under a parent at 9 gives 9.
  for (const Transform* t = parent_; t; t = t->parent_) version = std::max(version, t->poseVersion_);
  return version;
}

void Transform::SetParent(const Ref<Transform>& p, bool worldPositionStays) {
  Transform* newParent = p.Get();
  if (newParent == parent_) return;
  // World values depend on parent_, so they must be taken before the engine changes it.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Engine::Current().SetParent(*this, newParent);
  if (parent_ != newParent) return;  // refused
  if (worldPositionStays) {
    set_position(worldPos);
    set_rotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Divides out the new parent's scale: world 6 under a parent of 3 needs local 2. A parent axis
    // of 0 gives 0, and the old size is lost.
    set_localScale({SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)});
  }
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // Takes this whole subtree's watchers off every ancestor, which must happen while parent_ still
  // leads to them: an ancestor counting 5 drops to 3 if 2 are here.
  for (Transform* p = parent_; p; p = p->parent_) p->watchedBelow_ -= watchedBelow_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Touch();
}

Ref<Transform> Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return Ref<Transform>(const_cast<Transform*>(t));
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("Transform child out of bounds");
  return Ref<Transform>(children_[static_cast<std::size_t>(index)]);
}

// Follows a path such as "Arm/Hand" one child level at a time. An empty name gives none.
Ref<Transform> Transform::Find(std::string_view name) const {
  const Transform* at = this;
  while (!name.empty()) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    const Transform* next = nullptr;
    // The first living match wins and there is no going back: if two children are called Arm and
    // only the second has a Hand, "Arm/Hand" finds nothing.
    for (Transform* child : at->children_)
      if (child->IsAlive() && child->Owner()->name() == part) {
        next = child;
        break;
      }
    if (!next) return Ref<Transform>();
    at = next;
    if (slash == std::string_view::npos) break;
    name = name.substr(slash + 1);
  }
  return at == this ? Ref<Transform>() : Ref<Transform>(const_cast<Transform*>(at));
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Taken out first, so index is the place in the final list: moving A to 1 in A, B, C gives B, A,
  // C.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The size is one too many once this child is taken out; the clamp in SetSiblingIndex brings it
  // back to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself, and an empty or destroyed other gives false.
bool Transform::IsChildOf(const Ref<Transform>& other) const {
  const Transform* target = other.Get();
  for (const Transform* t = this; t; t = t->parent_)
    if (t == target) return true;
  return false;
}

Transform::WatchToken Transform::AddPlaceWatcher(std::function<void()> watcher) {
  // Shared by all transforms and raised before use, so the first token is 1.
  static WatchToken next = 0;
  const WatchToken token = ++next;
  watchers_.emplace_back(token, std::move(watcher));
  CountWatched(1);
  return token;
}

void Transform::RemovePlaceWatcher(WatchToken token) {
  for (auto it = watchers_.begin(); it != watchers_.end(); ++it)
    if (it->first == token) {
      watchers_.erase(it);
      // Lowered only when a watcher was really removed; an unknown token leaves the counts alone.
      CountWatched(-1);
      return;
    }
}

void Transform::CountWatched(int delta) {
  // Includes this transform, so watchedBelow_ covers its own watchers as well as those below.
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ += delta;
}

void Transform::PlaceChanged(bool self) {
  if (watchedBelow_ == 0) return;
  // By index, on a copy of each call: a watcher may add or remove watchers.
  if (self)
    for (std::size_t i = 0; i < watchers_.size(); ++i) {
      std::function<void()> call = watchers_[i].second;
      call();
    }
  // Children move whenever this transform moves or turns, so they get true and call their own
  // watchers too.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->watchedBelow_ > 0) children_[i]->PlaceChanged(true);
}

}  // namespace engine
