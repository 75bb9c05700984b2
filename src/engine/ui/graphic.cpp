#include "engine/ui/graphic.h"

#include "engine/scene/component_fields.h"
#include "engine/ui/ui_rect.h"

namespace engine {

Rect Graphic::LayoutRect() const {
  const auto* rect = Object().GetComponent<UiRect>();
  return rect ? rect->LocalRect() : Rect();
}

void Graphic::Read(const ComponentFields& fields) { fields.Read("color", color); }

void Label::Read(const ComponentFields& fields) {
  Graphic::Read(fields);
  fields.Read("text", text);
  fields.Read("fontSize", fontSize);
  fields.Read("alignment", alignment, {"Left", "Center", "Right"});
}

const Mesh& MeshGraphic::BuildMesh() {
  _mesh.Clear();
  PopulateMesh(_mesh);
  return _mesh;
}

void RawImage::Read(const ComponentFields& fields) {
  Graphic::Read(fields);
  fields.Read("texture", texture);
}

void RawImage::PopulateMesh(Mesh& mesh) { mesh.AddQuad(LayoutRect(), color.ToBytes(), {{0, 0}, {1, 1}}); }

}  // namespace engine
