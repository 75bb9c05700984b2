#pragma once

#include <functional>

#include "lipsync/lip_sync.h"

namespace lipsync {

enum class ELipSyncMethod {
  Runtime = 0,  ///< Recognises a vowel from the playing voice in every frame.
  Baked = 1,    ///< Cross-fades to the state "<clip name>_anim" whenever the playback starts over.
};

/// A callback that is called in every frame. It may replace itself while it runs, and calling it allocates nothing.
template <class Target>
class VowelCallback {
 public:
  using Function = std::function<void(Target*, Vowel)>;

  VowelCallback& operator=(Function function) {
    _function = function ? std::make_shared<Function>(std::move(function)) : nullptr;
    return *this;
  }
  void operator()(Target* target, Vowel vowel) const {
    if (const auto function = _function) (*function)(target, vowel);
  }

 private:
  std::shared_ptr<Function> _function;
};

/// Lip sync from an audio source. If the source, or the animator that Baked needs, is missing when it is needed, that
/// is logged and the component disables itself.
class AudioLipSync : public LipSync {
 public:
  ELipSyncMethod lipSyncMethod = ELipSyncMethod::Runtime;
  engine::Ref<engine::AudioSource> audioSource;
  engine::SpectrumWindow fftWindow = engine::SpectrumWindow::Hamming;
  engine::Ref<engine::AnimationController> targetAnimator;
  /// Switches the runtime method on.
  bool enableLipSync = false;

  /// The model's callback gets its target, which may be null, in every frame, also while there is no vowel.
  VowelCallback<engine::UiSkeleton> OnLipSyncSkeletonGraphic;
  VowelCallback<engine::WorldSkeleton> OnLipSyncSkeletonAnimation;

 protected:
  void Read(const engine::ComponentFields& fields) override;
  void OnStart() override { InitializeRecognizer(); }
  void OnFrame() override;

 private:
  void FollowBakedClip();
  void RecognizeVowel();
  bool Has(bool isPresent, const char* field);

  int _lastTimeSamples = 0;
};

}  // namespace lipsync
