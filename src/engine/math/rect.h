#pragma once
// The engine's axis-aligned rectangle: a corner (x, y) and a size; Contains is half-open on the max edges.
#include <ostream>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Min edges inside, max edges outside, so tiled rects never both claim a point. A negative size contains
  // nothing, as the engine's does without allowInverse.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  constexpr bool Contains(Vector3 point) const { return Contains(Vector2{point.x, point.y}); }
  // True when the interiors intersect; rects that only share an edge do not overlap.
  constexpr bool Overlaps(Rect other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Rect r) {
  auto old = os.precision(9);
  os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ")";
  os.precision(old);
  return os;
}

}  // namespace engine
