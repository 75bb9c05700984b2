/*
 * Carries points and poses between an inner and an outer space with quaternion arithmetic, and
 * turns colors into bytes. Going inwards undoes the outward steps in reverse order, so a change to
 * one direction needs its mirror in the other.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Vec3 Axis(Rotation q) { return {q.x, q.y, q.z}; }

// Flipping the axis inverts a rotation only while the quaternion has length 1.
Rotation Inverse(Rotation q) { return {-q.x, -q.y, -q.z, q.w}; }

// For a half turn about z, (0, 0, 1, 0), the point (1, 0, 0) gives a twist of (0, 2, 0) and ends
// at (-1, 0, 0).
Vec3 Turn(Rotation q, Vec3 point) {
  const Vec3 twist = Cross(Axis(q), point) * 2;
  return point + twist * q.w + Cross(Axis(q), twist);
}

// The product applies `inner` first and `outer` second; swapping them gives another rotation.
Rotation Turn(Rotation outer, Rotation inner) {
  const Vec3 axis = Axis(inner) * outer.w + Axis(outer) * inner.w + Cross(Axis(outer), Axis(inner));
  return {axis.x, axis.y, axis.z, outer.w * inner.w - outer.x * inner.x - outer.y * inner.y - outer.z * inner.z};
}

Vec3 Unscale(Vec3 value, Vec3 scale) {
  const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}

}  // namespace

float Vec3::Length() const { return std::hypot(x, y, z); }

Vec3 Pose::ToOuter(Vec3 innerPoint) const { return position + Turn(rotation, innerPoint * scale); }

Pose Pose::ToOuter(const Pose& inner) const {
  return {ToOuter(inner.position), Turn(rotation, inner.rotation), inner.scale * scale};
}

Vec3 Pose::ToInner(Vec3 outerPoint) const { return Unscale(Turn(Inverse(rotation), outerPoint - position), scale); }

Pose Pose::ToInner(const Pose& outer) const {
  return {ToInner(outer.position), Turn(Inverse(rotation), outer.rotation), Unscale(outer.scale, scale)};
}

Color32 Color::ToBytes() const {
  // Clamping first keeps the result within a byte.
  const auto toByte = [](float c) { return static_cast<std::uint8_t>(std::lrint(std::clamp(c, 0.0F, 1.0F) * 255)); };
  return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

}  // namespace engine
