#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"

namespace lipsync {

enum class ERecognizerLanguage { Japanese = 0, Chinese = 1, English = 2 };

/// One letter, or none. It views a text that lives as long as the process.
using Vowel = std::optional<std::string_view>;

/// Picks a vowel from a voice's spectrum: the one whose floor lies just below the first formant. It allocates only
/// when it is made.
class LipSyncRecognizer {
 public:
  static constexpr int FILTER_SIZE = 7;
  static constexpr float FILTER_DEVIATION_SQUARE = 5;
  static constexpr std::size_t FORMANT_COUNT = 1;

  int WindowSize() const { return static_cast<int>(SmoothedAudioSpectrum.size()); }

 protected:
  /// Takes the power of two that is closest to `windowSize`. Throws for an unknown language.
  void Init(ERecognizerLanguage recognizingLanguage, int windowSize, float amplitudeThreshold);
  /// `spectrum` is WindowSize long. If it has no formant, the last one that was found still holds.
  Vowel Recognize(std::span<const float> spectrum, int sampleRate);

  std::span<const std::string_view> CurrentVowels;
  std::span<const float> CurrentVowelFormantCeilValues;
  /// The least sum of a spectrum that counts as voice, and the last spectrum's.
  float AmplitudeThreshold = 0;
  float AmplitudeSum = 0;
  /// The sample rate over WindowSize, in whole Hz: twice a bin's width, since the bins run from 0 Hz to half the
  /// sample rate. The formant floors are on this scale: a floor of 500 stands for a true first formant of 250 Hz.
  float FrequencyUnit = 0;
  std::vector<float> GaussianFilter;
  std::vector<float> SmoothedAudioSpectrum;
  std::array<float, FORMANT_COUNT> PeakValues{};
  std::array<int, FORMANT_COUNT> PeakPositions{};
  std::array<float, FORMANT_COUNT> FormantArray{};
};

/// Feeds the recognizer from an audio source, once a frame. Its buffers are made with it and reused by every call.
class LipSyncRuntimeRecognizer : public LipSyncRecognizer {
 public:
  LipSyncRuntimeRecognizer(ERecognizerLanguage recognizingLanguage, int windowSize, float amplitudeThreshold);

  /// None while nothing plays, or too softly.
  Vowel RecognizeByAudioSource(engine::AudioSource& audioSource, engine::SpectrumWindow window);

 private:
  std::vector<float> _playingAudioSpectrum;
};

}  // namespace lipsync
