#pragma once

#include "engine/content/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/mesh.h"

namespace engine {

/// Something that is drawn in its object's UiRect. Field: "color".
class Graphic : public Component {
 public:
  /// Empty on an object that has no UiRect.
  Rect LayoutRect() const;

  Color color;

 protected:
  void Read(const ComponentFields& fields) override;
};

/// A text, centred vertically and wrapped to the width. Fields: "text", "fontSize", "alignment".
class Label : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  /// In the rectangle's units.
  float fontSize = 36;
  Alignment alignment = Alignment::Center;

 protected:
  void Read(const ComponentFields& fields) override;
};

/// A graphic made of textured triangles.
class MeshGraphic : public Graphic {
 public:
  /// Builds the mesh anew from the present values. It is good until the next call.
  const Mesh& BuildMesh();
  /// Without one, the mesh is drawn in its plain colour.
  virtual std::shared_ptr<Texture> GetTexture() const = 0;

 protected:
  virtual void PopulateMesh(Mesh& mesh) = 0;

 private:
  Mesh _mesh;
};

/// A whole texture, stretched over the rectangle. Field: "texture".
class RawImage : public MeshGraphic {
 public:
  std::shared_ptr<Texture> GetTexture() const override { return texture; }

  std::shared_ptr<Texture> texture;

 protected:
  void Read(const ComponentFields& fields) override;
  void PopulateMesh(Mesh& mesh) override;
};

}  // namespace engine
