#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace engine {

struct Vertex {
  Vec3 position;
  Color32 color;
  /// From the texture's bottom left corner, 0 to 1.
  Vec2 uv;
};

/// Triangles in a graphic's own space. Clearing keeps the memory, so that rebuilding allocates nothing.
struct Mesh {
  void Clear() {
    vertices.clear();
    indices.clear();
  }

  /// Adds the corners clockwise from the bottom left.
  void AddQuad(Rect position, Color32 color, Rect uv) {
    const int first = static_cast<int>(vertices.size());
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
      const auto pick = [corner](Rect rect) {
        return Vec2{corner.x == 0 ? rect.min.x : rect.max.x, corner.y == 0 ? rect.min.y : rect.max.y};
      };
      vertices.push_back({{pick(position).x, pick(position).y, 0}, color, pick(uv)});
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
  }

  std::vector<Vertex> vertices;
  /// Three to a triangle.
  std::vector<int> indices;
};

}  // namespace engine
