#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  /// Axis 0 is x, axis 1 is y.
  float& operator[](int axis) { return axis == 0 ? x : y; }
  float operator[](int axis) const { return axis == 0 ? x : y; }
  bool operator==(const Vec2&) const = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
inline Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec2 XY() const { return {x, y}; }
  float Length() const;
  bool operator==(const Vec3&) const = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }

/// A unit quaternion; the default turns nothing.
struct Rotation {
  float x = 0, y = 0, z = 0, w = 1;
};

/// Where something stands within an outer space: it is scaled, then turned, then moved.
struct Pose {
  Vec3 position;
  Rotation rotation;
  Vec3 scale{1, 1, 1};

  Vec3 ToOuter(Vec3 innerPoint) const;
  Pose ToOuter(const Pose& inner) const;
  /// An axis scaled to nothing maps to 0.
  Vec3 ToInner(Vec3 outerPoint) const;
  Pose ToInner(const Pose& outer) const;
};

/// An upright rectangle; y grows upwards.
struct Rect {
  Vec2 min, max;

  Vec2 Size() const { return max - min; }
  /// The point at the given fractions of the width and the height.
  Vec2 At(Vec2 fractions) const { return min + Size() * fractions; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// The widths of a rectangle's four margins.
struct Edges {
  Vec2 low;   ///< left and bottom
  Vec2 high;  ///< right and top

  bool operator==(const Edges&) const = default;
};

inline Edges operator/(Edges edges, float k) { return {edges.low / k, edges.high / k}; }

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Color32&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// Clamps each channel to 0..1 and rounds half to even.
  Color32 ToBytes() const;
};

}  // namespace engine
