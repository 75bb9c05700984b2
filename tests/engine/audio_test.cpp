#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "support/engine_test.h"

namespace tests {
namespace {

constexpr int kSampleRate = 1024;

/// One channel of 32-bit float samples.
std::string FloatWav(const std::vector<float>& samples) {
  const auto number = [](std::uint32_t value, std::size_t size) {
    return std::string(reinterpret_cast<char*>(&value), size);
  };
  const auto chunk = [&](const std::string& id, const std::string& content) {
    return id + number(static_cast<std::uint32_t>(content.size()), 4) + content;
  };
  std::string data(samples.size() * 4, '\0');
  std::memcpy(data.data(), samples.data(), data.size());
  const std::string format =
      number(3, 2) + number(1, 2) + number(kSampleRate, 4) + number(4 * kSampleRate, 4) + number(4, 2) + number(32, 2);
  return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

/// `length` samples of an offset and a sine that runs `cycles` times through them.
std::vector<float> Wave(std::size_t length, float offset, float amplitude, double cycles) {
  std::vector<float> samples(length);
  for (std::size_t i = 0; i < length; ++i) {
    samples[i] =
        offset + amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * cycles * static_cast<double>(i) /
                                                         static_cast<double>(length)));
  }
  return samples;
}

class AudioTest : public EngineTest {
 protected:
  /// A source that plays the samples and has been playing for `seconds`.
  static AudioSource& Playing(const std::vector<float>& samples, bool loop, double seconds = 0) {
    auto& source = SceneObject::Create("source").AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>(FloatWav(samples));
    source.loop = loop;
    source.Play();
    Step(seconds);
    return source;
  }
};

TEST_F(AudioTest, AnOffsetAndASineReadAsTheirAmplitudesInEveryWindow) {
  // 128 samples make 64 bins; the sine is at bin 8.
  AudioSource& source = Playing(Wave(128, 0.25F, 0.5F, 8), false);
  for (const auto window : {SpectrumWindow::Rectangular, SpectrumWindow::Hamming, SpectrumWindow::Hanning,
                            SpectrumWindow::Blackman, SpectrumWindow::BlackmanHarris}) {
    std::vector<float> magnitudes(64);
    source.GetSpectrum(magnitudes, window);
    EXPECT_NEAR(magnitudes[0], 0.25F, 1e-5F) << static_cast<int>(window);
    EXPECT_NEAR(magnitudes[8], 0.5F, 1e-5F) << static_cast<int>(window);
  }
}

TEST_F(AudioTest, TheSpectrumOfALoopingClipRunsOnPastItsEndFromItsStart) {
  // A clip of one period of 32 samples, half played, under a window of 128 samples: four periods, at bin 4.
  for (const bool loop : {true, false}) {
    std::vector<float> magnitudes(64);
    Playing(Wave(32, 0, 0.5F, 1), loop, 16.0 / kSampleRate).GetSpectrum(magnitudes, SpectrumWindow::Rectangular);
    EXPECT_NEAR(magnitudes[4], loop ? 0.5F : 0.5F * 16 / 128, 1e-5F) << loop;
  }
}

}  // namespace
}  // namespace tests
