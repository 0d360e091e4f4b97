#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Rotations are stored in float but worked in double, so Euler round trips and rotated grid vectors stay
// within a few float ulps.
struct Q {
  double x, y, z, w;
};
struct V {
  double x, y, z;
};

Q ToQ(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToFloat(Q q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}
V ToV(Vector3 v) { return {v.x, v.y, v.z}; }

Q Mul(Q a, Q b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V v) { return std::sqrt(Dot(v, v)); }
V Scaled(V v, double s) { return {v.x * s, v.y * s, v.z * s}; }

constexpr double kDegToRad = std::numbers::pi / 180.0;

// sin and cos of an angle in degrees, exact at multiples of 90 so quarter turns carry no 1e-17 residue.
void SinCosDeg(double deg, double& s, double& c) {
  double r = std::fmod(deg, 360.0);
  if (r < 0) r += 360.0;
  if (r == 0.0) { s = 0.0; c = 1.0; return; }
  if (r == 90.0) { s = 1.0; c = 0.0; return; }
  if (r == 180.0) { s = 0.0; c = -1.0; return; }
  if (r == 270.0) { s = -1.0; c = 0.0; return; }
  s = std::sin(r * kDegToRad);
  c = std::cos(r * kDegToRad);
}

Q AxisAngle(V unitAxis, double deg) {
  double s, c;
  SinCosDeg(deg * 0.5, s, c);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, c};
}

// Maps an angle in radians to [0, 360) degrees, a whole degree within 1e-4 snapping onto it (360 onto 0).
float Degrees360(double rad) {
  double deg = std::fmod(rad / kDegToRad, 360.0);
  if (deg < 0) deg += 360.0;
  double whole = std::nearbyint(deg);
  if (std::fabs(deg - whole) < 1e-4) deg = whole;
  if (deg >= 360.0 || deg == 0.0) deg = 0.0;  // also clears the sign of -0
  float out = static_cast<float>(deg);
  return out >= 360.0f ? 0.0f : out;
}

Q Normalized(Q q) {
  double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!(n > 1e-30)) return {0, 0, 0, 1};
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Q FromTo(V from, V to) {
  double lf = Length(from), lt = Length(to);
  if (!(lf > 0) || !(lt > 0)) return {0, 0, 0, 1};
  from = Scaled(from, 1.0 / lf);
  to = Scaled(to, 1.0 / lt);
  double d = Dot(from, to);
  if (d >= 1.0 - 1e-12) return {0, 0, 0, 1};
  if (d <= -1.0 + 1e-12) {
    // Opposite: half a turn about any axis perpendicular to from.
    V axis = Cross(from, V{1, 0, 0});
    if (Length(axis) < 1e-6) axis = Cross(from, V{0, 1, 0});
    axis = Scaled(axis, 1.0 / Length(axis));
    return {axis.x, axis.y, axis.z, 0.0};
  }
  V c = Cross(from, to);
  return Normalized({c.x, c.y, c.z, 1.0 + d});
}

// The rotation whose matrix has the given orthonormal columns.
Q FromBasis(V r, V u, V f) {
  double m00 = r.x, m01 = u.x, m02 = f.x;
  double m10 = r.y, m11 = u.y, m12 = f.y;
  double m20 = r.z, m21 = u.z, m22 = f.z;
  double trace = m00 + m11 + m22;
  Q q;
  if (trace > 0) {
    double s = 0.5 / std::sqrt(trace + 1.0);
    q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s};
  } else if (m00 > m11 && m00 > m22) {
    double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return Normalized(q);
}

Q Slerp(Q a, Q b, double t) {
  double d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {
    d = -d;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  double wa, wb;
  if (d > 0.9995) {
    // Nearly parallel: sin(theta) is too small to divide by; a normalised lerp is as good.
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(std::min(d, 1.0));
    double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Normalized({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Q qx = AxisAngle({1, 0, 0}, xDeg);
  Q qy = AxisAngle({0, 1, 0}, yDeg);
  Q qz = AxisAngle({0, 0, 1}, zDeg);
  return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
  Q q = Normalized(ToQ(*this));
  // Rotation matrix entries; R = Ry * Rx * Rz gives R12 = -sin(x), R02/R22 = tan(y), R10/R11 = tan(z).
  double r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  double r02 = 2 * (q.x * q.z + q.w * q.y);
  double r10 = 2 * (q.x * q.y + q.w * q.z);
  double r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  double r12 = 2 * (q.y * q.z - q.w * q.x);
  double r20 = 2 * (q.x * q.z - q.w * q.y);
  double r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ax = std::atan2(-r12, cosX);
  double ay, az;
  if (cosX < 1e-6) {
    // Looking straight up or down: y and z turn about the same axis, so z is taken as 0.
    ay = std::atan2(-r20, r00);
    az = 0.0;
  } else {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  }
  return {Degrees360(ax), Degrees360(ay), Degrees360(az)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  V a = ToV(axis);
  double len = Length(a);
  if (!(len > 1e-12)) return identity();
  return ToFloat(AxisAngle(Scaled(a, 1.0 / len), angleDeg));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) { return ToFloat(FromTo(ToV(from), ToV(to))); }

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  V f = ToV(forward);
  double lf = Length(f);
  if (!(lf > 1e-12)) return identity();
  f = Scaled(f, 1.0 / lf);
  V r = Cross(ToV(up), f);
  double lr = Length(r);
  if (!(lr > 1e-9)) return ToFloat(FromTo({0, 0, 1}, f));
  r = Scaled(r, 1.0 / lr);
  V u = Cross(f, r);
  return ToFloat(FromBasis(r, u, f));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Below about 0.16 degrees the engine reads the rotations as equal.
  if (dot > 1.0f - 1e-6f) return 0.0f;
  return static_cast<float>(std::acos(static_cast<double>(dot)) * 2.0 / kDegToRad);
}

// Rotations are unit quaternions, so the inverse is the conjugate (exact in float).
Quaternion Quaternion::Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

Quaternion Quaternion::Normalize(Quaternion q) {
  Q d = ToQ(q);
  double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
  if (!(n > static_cast<double>(Mathf::Epsilon))) return identity();
  return ToFloat({d.x / n, d.y / n, d.z / n, d.w / n});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return ToFloat(engine::Slerp(ToQ(a), ToQ(b), Mathf::Clamp01(t)));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  return ToFloat(engine::Slerp(ToQ(a), ToQ(b), t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion operator*(Quaternion a, Quaternion b) { return ToFloat(Mul(ToQ(a), ToQ(b))); }

Vector3 operator*(Quaternion rotation, Vector3 point) {
  Q q = ToQ(rotation);
  V p = ToV(point);
  double x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  double xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  double xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  double wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {static_cast<float>((1 - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z),
          static_cast<float>((xy + wz) * p.x + (1 - (xx + zz)) * p.y + (yz - wx) * p.z),
          static_cast<float>((xz - wy) * p.x + (yz + wx) * p.y + (1 - (xx + yy)) * p.z)};
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
  auto old = os.precision(9);
  os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
  os.precision(old);
  return os;
}

}  // namespace engine
