#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace ui {

/// Records which localisation key a UI element shows, and what kind of element it is. Looking the key up and filling
/// the element in are the game logic's business.
/// Fields: "languageKey", and "elementType" for `type`, since "type" names the component.
class LocalizationPrefabTool : public engine::Component {
 public:
  enum ElementType { kNone = 0, kLabel = 1, kImage = 2, kRawImage = 3 };

  /// Of the same object; null if it has none.
  engine::Label* mText() { return Cached(_text); }
  engine::Image* mImage() { return Cached(_image); }
  engine::RawImage* mRawImage() { return Cached(_rawImage); }

  /// True unless the key is 0, which means none.
  bool BindKey(int id);

  int languageKey = 0;
  int type = kNone;

 protected:
  void Read(const engine::ComponentFields& fields) override;

 private:
  template <class T>
  T* Cached(engine::Ref<T>& cache) {
    if (!cache) cache = Object().GetComponent<T>();
    return cache.Get();
  }

  engine::Ref<engine::Label> _text;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::RawImage> _rawImage;
};

}  // namespace ui
