#include "lipsync/lip_sync_recognizer.h"

#include <numeric>
#include <stdexcept>

#include "lipsync/math_tool_box.h"

namespace lipsync {
namespace {

// Each vowel with the floor of its first formant. "v" stands for the Chinese ü.

constexpr std::array<std::string_view, 5> VowelsByFormantJp = {"i", "u", "e", "o", "a"};
constexpr std::array<float, 5> VowelFormantFloorJp = {0, 500, 600, 900, 1200};

constexpr std::array<std::string_view, 6> VowelsByFormantCn = {"i", "v", "u", "e", "o", "a"};
constexpr std::array<float, 6> VowelFormantFloorCn = {0, 200, 500, 600, 900, 1200};

constexpr std::array<std::string_view, 9> VowelsByFormantEn = {"i", "u", "ʊ", "ɪ", "o", "e", "ɒ", "ɑ", "æ"};
constexpr std::array<float, 9> VowelFormantEn = {0, 220, 300, 400, 440, 530, 610, 660, 760};

std::pair<std::span<const std::string_view>, std::span<const float>> TablesOf(ERecognizerLanguage language) {
  switch (language) {
    case ERecognizerLanguage::Japanese: return {VowelsByFormantJp, VowelFormantFloorJp};
    case ERecognizerLanguage::Chinese: return {VowelsByFormantCn, VowelFormantFloorCn};
    case ERecognizerLanguage::English: return {VowelsByFormantEn, VowelFormantEn};
  }
  throw std::invalid_argument("Unknown recognizer language");
}

}  // namespace

void LipSyncRecognizer::Init(ERecognizerLanguage recognizingLanguage, int windowSize, float amplitudeThreshold) {
  std::tie(CurrentVowels, CurrentVowelFormantCeilValues) = TablesOf(recognizingLanguage);
  AmplitudeThreshold = amplitudeThreshold;
  SmoothedAudioSpectrum.assign(static_cast<std::size_t>(MathToolBox::ClosestPowerOfTwo(windowSize)), 0);
  GaussianFilter = MathToolBox::GenerateGaussianFilter(FILTER_SIZE, FILTER_DEVIATION_SQUARE);
  PeakValues = FormantArray = {};
  PeakPositions = {};
}

Vowel LipSyncRecognizer::Recognize(std::span<const float> spectrum, int sampleRate) {
  AmplitudeSum = std::accumulate(spectrum.begin(), spectrum.end(), 0.0F);
  if (!(AmplitudeSum >= AmplitudeThreshold)) return std::nullopt;

  MathToolBox::Convolute(spectrum, GaussianFilter, MathToolBox::EPaddleType::Repeat, SmoothedAudioSpectrum);
  MathToolBox::FindLocalLargestPeaks(SmoothedAudioSpectrum, PeakValues, PeakPositions);
  // A whole number, and twice a bin's true width: the floors are tuned to this scale.
  const int wholeUnit = sampleRate / WindowSize();
  FrequencyUnit = static_cast<float>(wholeUnit);
  for (std::size_t i = 0; i < FORMANT_COUNT; ++i)
    FormantArray[i] = FrequencyUnit * static_cast<float>(PeakPositions[i]);

  Vowel result;
  for (std::size_t k = 0; k < CurrentVowels.size(); ++k) {
    if (FormantArray[0] > CurrentVowelFormantCeilValues[k]) result = CurrentVowels[k];
  }
  return result;
}

LipSyncRuntimeRecognizer::LipSyncRuntimeRecognizer(ERecognizerLanguage recognizingLanguage, int windowSize,
                                                   float amplitudeThreshold) {
  Init(recognizingLanguage, windowSize, amplitudeThreshold);
  _playingAudioSpectrum.resize(SmoothedAudioSpectrum.size());
}

Vowel LipSyncRuntimeRecognizer::RecognizeByAudioSource(engine::AudioSource& audioSource,
                                                       engine::SpectrumWindow window) {
  audioSource.GetSpectrum(_playingAudioSpectrum, window);
  if (!audioSource.IsPlaying()) return std::nullopt;
  return Recognize(_playingAudioSpectrum, audioSource.clip->SampleRate());
}

}  // namespace lipsync
