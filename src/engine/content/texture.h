#pragma once

#include "engine/content/asset.h"
#include "engine/core/geometry.h"

namespace engine {

/// A ".png" file. Whoever draws it decodes the pixels.
class Texture : public Asset {
 public:
  explicit Texture(std::string png) : _png(std::move(png)) {}

  const std::string& Png() const { return _png; }
  /// In pixels. Throws a FormatError if the file is no PNG image.
  Vec2 Size() const;

 private:
  std::string _png;
};

}  // namespace engine
