#pragma once

#include <complex>
#include <memory>
#include <span>
#include <vector>

struct kiss_fftr_state;

namespace engine {

enum class SpectrumWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

/// Turns 2N samples into N magnitudes from 0 Hz to half the sample rate. It allocates only when it is made.
class SpectrumAnalyser {
 public:
  SpectrumAnalyser(std::size_t binCount, SpectrumWindow window);

  bool IsFor(std::size_t binCount, SpectrumWindow window) const {
    return 2 * binCount == _weights.size() && window == _window;
  }

  /// Takes 2N samples from `start`; past the end of `samples`, those from its start again if `wraps`, else silence. A
  /// sine's bin reads as its amplitude, and bin 0 as the samples' offset.
  void Analyse(std::span<const float> samples, std::size_t start, bool wraps, std::span<float> magnitudes);

 private:
  SpectrumWindow _window;
  std::vector<float> _weights;
  std::vector<float> _input;
  std::vector<std::complex<float>> _output;
  std::unique_ptr<kiss_fftr_state, void (*)(void*)> _plan;
};

}  // namespace engine
