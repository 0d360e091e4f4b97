#pragma once
// A half-line: an origin and a unit direction (a zero direction stays zero and hits nothing).
#include <ostream>

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
  return os << "Ray(origin " << r.origin << ", direction " << r.direction << ")";
}

}  // namespace engine
