// The third module: the game's texts.

#include <map>

#include "engine/application/device.h"
#include "engine/scene/object_builder.h"
#include "ui/effects/localization_prefab_tool.h"

namespace sample_game {
namespace {

using namespace engine;

/// Fills in the label that a LocalizationPrefabTool on the same object describes.
class LocalizedText : public Component {
  void OnCreate() override {
    static const std::map<int, std::map<SystemLanguage, const char*>> kTexts = {
        {1,
         {{SystemLanguage::English, "Hello from downloaded code"},
          {SystemLanguage::SimplifiedChinese, "来自下载代码的问候"},
          {SystemLanguage::TraditionalChinese, "來自下載程式碼的問候"}}},
    };
    auto& tool = *Object().GetComponent<ui::LocalizationPrefabTool>();
    const auto& texts = kTexts.at(tool.languageKey);
    const SystemLanguage language = Device::Current().language;
    tool.mText()->text = texts.at(texts.contains(language) ? language : SystemLanguage::English);
  }
};

const bool registered = RegisterComponents<LocalizedText>();

}  // namespace
}  // namespace sample_game
