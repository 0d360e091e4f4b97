/*
 * Answers ray queries by testing the colliders one by one: ForEachHit takes them from the engine,
 * drops those outside the layer mask and hands each hit to the caller's visitor. One Raycast keeps
 * the nearest hit and the other two forward to it, while RaycastAll collects them all. No state is
 * kept between calls.
 */
#include "engine/physics/physics.h"

#include "engine/loop/engine.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// Visits every hit in collider creation order.
template <class F>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, F&& visit) {
  const Ray unit(ray.origin, ray.direction);
  // The negated test also turns away a NaN maxDistance, which `maxDistance < 0` would let through.
  if (unit.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return;
  for (Component* c : Engine::Current().FindComponents(Collider::StaticType(), false, false)) {
    auto* collider = dynamic_cast<Collider*>(c);
    if (!collider || ((1u << (collider->Owner()->layer & 31)) & static_cast<unsigned>(layerMask)) == 0) continue;
    RaycastHit hit;
    if (collider->Raycast(unit, hit, maxDistance)) visit(hit);
  }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) {
    // The strict < leaves a tie with the earlier collider; without a hit the caller's struct stays
    // untouched.
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

Array<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
  Array<RaycastHit> out;
  out.Items() = std::move(hits);
  return out;
}

}  // namespace engine
