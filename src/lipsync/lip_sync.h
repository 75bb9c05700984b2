#pragma once

#include <map>
#include <string>

#include "engine/animation/animation.h"
#include "lipsync/lip_sync_recognizer.h"

namespace lipsync {

/// Which of the two targets is driven: the skeleton in the world, or the one in the UI.
enum class LipSyncModel { SkeletonAnimation2D = 0, SkeletonGraphic2D = 1 };

/// A character's lip-sync settings, its recognizer and the vowel that it last heard.
class LipSync : public engine::Component {
 public:
  static constexpr std::size_t MAX_BLEND_VALUE_COUNT = 9;
  static constexpr std::array<std::string_view, 5> VowelsJp = {"a", "i", "u", "e", "o"};
  static constexpr std::array<std::string_view, 6> VowelsCn = {"a", "e", "i", "o", "u", "v"};
  static constexpr std::array<std::string_view, 9> VowelsEn = {"i", "u", "ʊ", "ɪ", "o", "e", "ɒ", "ɑ", "æ"};

  /// Makes a new recognizer from the present settings.
  void InitializeRecognizer();

  ERecognizerLanguage recognizerLanguage = ERecognizerLanguage::Japanese;
  LipSyncModel lipSyncModel = LipSyncModel::SkeletonAnimation2D;
  engine::Ref<engine::WorldSkeleton> targetSkeletonAnimation;
  engine::Ref<engine::UiSkeleton> targetSkeletonGraphic;
  /// A template's value becomes a power of two from 32 to 8192.
  int windowSize = 1024;
  float amplitudeThreshold = 0.01F;

  // Stored for subclasses that blend mouth shapes; nothing here does.
  std::vector<std::string> propertyNames = std::vector<std::string>(MAX_BLEND_VALUE_COUNT);
  float propertyMinValue = 0;
  float propertyMaxValue = 100;
  float moveTowardsSpeed = 8;

  Vowel RecognizeResult;

 protected:
  void Read(const engine::ComponentFields& fields) override;
  /// Has the target play "talk" while there is a vowel and "idle" while there is none.
  void UpdateForward();
  /// The place for a subclass to blend mouth shapes.
  virtual void Blend3DLipSyncAnim() {}

  std::optional<LipSyncRuntimeRecognizer> RuntimeRecognizer;
  std::span<const std::string_view> CurrentVowels;

  // For the same subclasses.
  std::map<std::string, int> VowelToIndexDict;
  std::array<int, MAX_BLEND_VALUE_COUNT> PropertyIndexs{};
  std::array<float, MAX_BLEND_VALUE_COUNT> TargetBlendValues{}, CurrentBlendValues{};

 private:
  std::string _curAnimName;
};

}  // namespace lipsync
