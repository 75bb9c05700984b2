#include "lipsync/lip_sync.h"

#include <algorithm>

#include "engine/scene/component_fields.h"
#include "lipsync/math_tool_box.h"

namespace lipsync {

void LipSync::InitializeRecognizer() {
  RuntimeRecognizer = LipSyncRuntimeRecognizer(recognizerLanguage, windowSize, amplitudeThreshold);
  switch (recognizerLanguage) {
    case ERecognizerLanguage::Japanese: CurrentVowels = VowelsJp; break;
    case ERecognizerLanguage::Chinese: CurrentVowels = VowelsCn; break;
    case ERecognizerLanguage::English: CurrentVowels = VowelsEn; break;
  }
}

void LipSync::Read(const engine::ComponentFields& fields) {
  fields.Read("recognizerLanguage", recognizerLanguage, {"Japanese", "Chinese", "English"});
  fields.Read("lipSyncModel", lipSyncModel, {"SkeletonAnimation2D", "SkeletonGraphic2D"});
  fields.Read("targetSkeletonAnimation", targetSkeletonAnimation);
  fields.Read("targetSkeletonGraphic", targetSkeletonGraphic);
  fields.Read("windowSize", windowSize);
  fields.Read("amplitudeThreshold", amplitudeThreshold);
  fields.Read("propertyNames", propertyNames);
  fields.Read("propertyMinValue", propertyMinValue);
  fields.Read("propertyMaxValue", propertyMaxValue);
  fields.Read("moveTowardsSpeed", moveTowardsSpeed);

  windowSize = MathToolBox::ClosestPowerOfTwo(std::clamp(windowSize, 32, 8192));
  amplitudeThreshold = std::max(amplitudeThreshold, 0.0F);
  propertyNames.resize(MAX_BLEND_VALUE_COUNT);
}

void LipSync::UpdateForward() {
  engine::Skeleton* target = targetSkeletonAnimation.Get();
  if (lipSyncModel == LipSyncModel::SkeletonGraphic2D) target = targetSkeletonGraphic.Get();
  const char* name = RecognizeResult ? "talk" : "idle";
  if (!target || _curAnimName == name) return;
  _curAnimName = name;
  target->SetAnimation(0, name, false);
}

}  // namespace lipsync
