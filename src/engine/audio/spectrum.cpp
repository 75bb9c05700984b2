#include "engine/audio/spectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace engine {
namespace {

/// `at` runs from 0 to 1 over the window.
double Weight(SpectrumWindow window, double at) {
  const auto wave = [at](int harmonic) { return std::cos(2 * std::numbers::pi * harmonic * at); };
  switch (window) {
    case SpectrumWindow::Rectangular: break;
    case SpectrumWindow::Triangle: return 1 - std::abs(2 * at - 1);
    case SpectrumWindow::Hamming: return 0.54 - 0.46 * wave(1);
    case SpectrumWindow::Hanning: return 0.5 - 0.5 * wave(1);
    case SpectrumWindow::Blackman: return 0.42 - 0.5 * wave(1) + 0.08 * wave(2);
    case SpectrumWindow::BlackmanHarris: return 0.35875 - 0.48829 * wave(1) + 0.14128 * wave(2) - 0.01168 * wave(3);
  }
  return 1;
}

}  // namespace

SpectrumAnalyser::SpectrumAnalyser(std::size_t binCount, SpectrumWindow window)
    : _window(window),
      _weights(2 * binCount),
      _input(2 * binCount),
      _output(binCount + 1),
      _plan(kiss_fftr_alloc(static_cast<int>(2 * binCount), 0, nullptr, nullptr), std::free) {
  if (!_plan) throw std::bad_alloc();
  for (std::size_t i = 0; i < _weights.size(); ++i) {
    _weights[i] = static_cast<float>(Weight(window, static_cast<double>(i) / static_cast<double>(_weights.size())));
  }
  const float gain = std::accumulate(_weights.begin(), _weights.end(), 0.0F) / 2;
  for (float& weight : _weights) weight /= gain;
}

void SpectrumAnalyser::Analyse(std::span<const float> samples, std::size_t start, bool wraps,
                               std::span<float> magnitudes) {
  for (std::size_t i = 0; i < _input.size(); ++i) {
    const std::size_t at = wraps && !samples.empty() ? (start + i) % samples.size() : start + i;
    _input[i] = at < samples.size() ? samples[at] * _weights[i] : 0;
  }
  kiss_fftr(_plan.get(), _input.data(), reinterpret_cast<kiss_fft_cpx*>(_output.data()));
  // A sine's amplitude is shared between its bin and the bin's mirror image; an offset is in bin 0 alone.
  for (std::size_t i = 0; i < magnitudes.size(); ++i) magnitudes[i] = std::abs(_output[i]) / (i == 0 ? 2.0F : 1.0F);
}

}  // namespace engine
