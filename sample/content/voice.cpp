#include "content/voice.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sample {
namespace {

constexpr int kSampleRate = 44100;

/// The harmonics of a low voice, shaped by the resonances of a mouth.
double VoicedSample(double firstFormant, double time) {
  constexpr double kSecondFormant = 2000;
  const double pitch = firstFormant / std::round(firstFormant / 130);
  const auto resonance = [](double frequency, double centre) {
    return 1 / (1 + std::pow((frequency - centre) / 90, 2));
  };
  double sample = 0;
  for (int harmonic = 1; harmonic <= 20; ++harmonic) {
    const double frequency = harmonic * pitch;
    sample += (resonance(frequency, firstFormant) + resonance(frequency, kSecondFormant) / 3) *
              std::sin(2 * std::numbers::pi * frequency * time);
  }
  return sample / 4;
}

std::string LittleEndian(std::uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

std::string Chunk(const std::string& id, const std::string& content) {
  return id + LittleEndian(content.size(), 4) + content;
}

}  // namespace

std::string SynthesizeVoice(const std::vector<double>& firstFormants, double seconds) {
  std::string samples;
  for (const double formant : firstFormants) {
    for (int i = 0; i < seconds * kSampleRate; ++i) {
      const double sample = formant > 0 ? VoicedSample(formant, static_cast<double>(i) / kSampleRate) : 0;
      samples += LittleEndian(static_cast<std::uint16_t>(std::lround(sample * 32767)), 2);
    }
  }
  const std::string integersInOneChannel = LittleEndian(1, 2) + LittleEndian(1, 2);
  const std::string format = integersInOneChannel + LittleEndian(kSampleRate, 4) +
                             LittleEndian(std::uint64_t{2} * kSampleRate, 4) + LittleEndian(2, 2) + LittleEndian(16, 2);
  return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", samples));
}

}  // namespace sample
