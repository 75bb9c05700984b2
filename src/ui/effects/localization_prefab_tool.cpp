/*
 * Notes which key an element shows and finds the element's kind among the object's own components.
 */
#include "ui/effects/localization_prefab_tool.h"

#include "engine/scene/component_fields.h"

namespace ui {

bool LocalizationPrefabTool::BindKey(int id) {
  // The last match wins; with none, `type` keeps its value.
  if (mText()) type = kLabel;
  if (mImage()) type = kImage;
  if (mRawImage()) type = kRawImage;
  languageKey = id;
  return id != 0;
}

void LocalizationPrefabTool::Read(const engine::ComponentFields& fields) {
  fields.Read("languageKey", languageKey);
  fields.Read("elementType", type);
}

}  // namespace ui
