#include "lipsync/audio_lip_sync.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/component_fields.h"

namespace lipsync {

void AudioLipSync::Read(const engine::ComponentFields& fields) {
  LipSync::Read(fields);
  fields.Read("lipSyncMethod", lipSyncMethod, {"Runtime", "Baked"});
  fields.Read("audioSource", audioSource);
  fields.Read("fftWindow", fftWindow, {"Rectangular", "Triangle", "Hamming", "Hanning", "Blackman", "BlackmanHarris"});
  fields.Read("targetAnimator", targetAnimator);
  fields.Read("enableLipSync", enableLipSync);
}

void AudioLipSync::OnFrame() {
  if (lipSyncMethod == ELipSyncMethod::Baked) {
    if (Has(bool(audioSource), "audioSource") && Has(bool(targetAnimator), "targetAnimator")) FollowBakedClip();
  } else if (enableLipSync) {
    if (Has(bool(audioSource), "audioSource") && Has(bool(RuntimeRecognizer), "RuntimeRecognizer")) RecognizeVowel();
  }
}

void AudioLipSync::FollowBakedClip() {
  const int position = audioSource->TimeSamples();
  if (position < std::exchange(_lastTimeSamples, position) && audioSource->IsPlaying()) {
    targetAnimator->CrossFade(audioSource->clip->Name() + "_anim", 0);
  }
}

void AudioLipSync::RecognizeVowel() {
  RecognizeResult = RuntimeRecognizer->RecognizeByAudioSource(*audioSource, fftWindow);
  if (lipSyncModel == LipSyncModel::SkeletonGraphic2D) {
    OnLipSyncSkeletonGraphic(targetSkeletonGraphic.Get(), RecognizeResult);
  } else {
    OnLipSyncSkeletonAnimation(targetSkeletonAnimation.Get(), RecognizeResult);
  }
}

bool AudioLipSync::Has(bool isPresent, const char* field) {
  if (isPresent) return true;
  engine::Log::Error(fmt::format("The AudioLipSync of \"{}\" has no {}", Object().Name(), field));
  SetEnabled(false);
  return false;
}

}  // namespace lipsync
