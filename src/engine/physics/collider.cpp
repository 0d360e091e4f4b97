/*
 * Answers overlap and ray queries, and caches each collider's world shape and attached body.
 * CurrentShape and CurrentBody refresh their caches when a version or field differs and set
 * triggerChange_, which TakeTriggerChange reports and clears. TakeTriggerChange refreshes neither
 * cache itself, so both must be asked first for a move to count in the same pass. Raycast computes
 * the shape afresh and leaves the caches alone.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <cstring>

#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

bool ColliderShape::Overlaps(const ColliderShape& other) const {
  if (kind == Kind::Sphere && other.kind == Kind::Sphere) {
    // Comparing squares avoids a square root, and touching counts: radii 1 and 2 with centres 3
    // apart give 9 <= 9.
    const float reach = radius + other.radius;
    return (center - other.center).sqrMagnitude() <= reach * reach;
  }
  if (kind == Kind::Sphere) return other.bounds.SqrDistance(center) <= radius * radius;
  if (other.kind == Kind::Sphere) return bounds.SqrDistance(other.center) <= other.radius * other.radius;
  return bounds.Intersects(other.bounds);
}

bool ColliderShape::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
  if (kind == Kind::Box) {
    // An origin inside or on the box is a miss here, although Bounds alone would report a hit at
    // 0. The sphere's c <= 0 test below follows the same rule.
    if (bounds.Contains(ray.origin)) return false;
    return bounds.IntersectRay(ray, distance, normal);
  }
  const Vector3 offset = ray.origin - center;
  const float c = offset.sqrMagnitude() - radius * radius;
  if (c <= 0.0f) return false;
  // Solves t*t + 2bt + c = 0, which holds only for a unit direction. From x = -3 towards a unit
  // sphere at the origin, c is 8, b is -3 and the discriminant is 1, so t = 3 - 1 = 2.
  const float b = Vector3::Dot(offset, ray.direction);
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return false;
  const float t = -b - std::sqrt(discriminant);
  // With the origin outside, both roots share a sign, so a negative one means the sphere lies
  // behind the ray.
  if (t < 0.0f) return false;
  distance = t;
  normal = (ray.GetPoint(t) - center).normalized();
  return true;
}

Collider::Collider() {
  // The trigger pass exists once any collider does.
  if (Engine::HasCurrent()) PhysicsWorld::Current();
}

const ColliderShape& Collider::CurrentShape() const {
  const std::uint64_t pose = Owner() ? Owner()->TransformRaw()->WorldPoseVersion() : 0;
  const ShapeFields fields = Fields();
  // Compared bit for bit, so a NaN field counts as unchanged rather than changed on every ask.
  if (!shapeKnown_ || pose != shapePose_ || std::memcmp(fields.data(), shapeFields_.data(), sizeof fields) != 0) {
    shape_ = WorldShape();
    shapePose_ = pose;
    shapeFields_ = fields;
    shapeKnown_ = true;
    triggerChange_ = true;
  }
  return shape_;
}

const Rigidbody* Collider::CurrentBody() const {
  const std::uint64_t structure = Engine::HasCurrent() ? Engine::Current().structureVersion() : 0;
  // The parent search is repeated only when the structure version moves; with no current engine
  // the version stays 0 and the first answer is kept.
  if (!bodyKnown_ || structure != bodyStructure_) {
    const Rigidbody* body = attachedRigidbody().Get();
    if (body != body_) triggerChange_ = true;
    body_ = body;
    bodyStructure_ = structure;
    bodyKnown_ = true;
  }
  return body_;
}

bool Collider::TakeTriggerChange(std::uint64_t pass) const {
  // A collider that skipped a pass counts as changed: last seen in pass 4 and asked in 6, 4 + 1 is
  // not 6.
  const bool changed = triggerChange_ || isTrigger != seenIsTrigger_ || seenPass_ + 1 != pass;
  triggerChange_ = false;
  seenIsTrigger_ = isTrigger;
  seenPass_ = pass;
  return changed;
}

void Collider::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  triggerChange_ = true;
  if (!value && Engine::HasCurrent()) PhysicsWorld::Current().Forget(*this);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
  return Owner() ? Owner()->GetComponentInParent<Rigidbody>() : Ref<Rigidbody>();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!enabled_ || !Owner() || !Owner()->activeInHierarchy()) return false;
  const Ray unit(ray.origin, ray.direction);
  if (unit.direction.sqrMagnitude() == 0.0f) return false;
  float distance = 0;
  Vector3 normal;
  // The hit is filled in only past this point, so a miss leaves the caller's value untouched.
  if (!WorldShape().IntersectRay(unit, distance, normal) || distance > maxDistance) return false;
  hit.point = unit.GetPoint(distance);
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = Ref<Collider>(const_cast<Collider*>(this));
  hit.transform = transform();
  return true;
}

}  // namespace engine
