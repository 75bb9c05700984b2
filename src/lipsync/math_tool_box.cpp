#include "lipsync/math_tool_box.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace lipsync {

std::vector<float> MathToolBox::GenerateGaussianFilter(int size, float deviationSquare) {
  std::vector<float> taps;
  for (int i = 0; i < size; ++i) {
    const float x = static_cast<float>(i) - static_cast<float>(size - 1) / 2;
    taps.push_back(std::exp(-x * x / (2 * deviationSquare)));
  }
  const float sum = std::accumulate(taps.begin(), taps.end(), 0.0F);
  for (float& tap : taps) tap /= sum;
  return taps;
}

void MathToolBox::Convolute(std::span<const float> data, std::span<const float> filter, EPaddleType paddleType,
                            std::span<float> output) {
  if (output.size() < data.size()) throw std::invalid_argument("The output is shorter than the data");
  const std::ptrdiff_t taps = std::ssize(filter);
  for (std::ptrdiff_t i = 0; i < std::ssize(data); ++i) {
    float sum = 0;
    for (std::ptrdiff_t m = 0; m < taps; ++m) {
      sum += GetValueFromArray(data, i - taps / 2 + m, paddleType) * filter[taps - 1 - m];
    }
    output[i] = sum;
  }
}

void MathToolBox::FindLocalLargestPeaks(std::span<const float> data, std::span<float> peakValue,
                                        std::span<int> peakPosition) {
  const std::size_t wanted = std::min(peakValue.size(), peakPosition.size());
  std::size_t found = 0;
  float candidateValue = 0;
  int candidatePosition = 0;
  bool isCandidateValid = false;
  for (std::size_t j = 1; j + 1 < data.size() && found < wanted; ++j) {
    const bool isMaximum = data[j - 1] < data[j] && data[j] >= data[j + 1];
    if (!isMaximum) continue;
    if (isCandidateValid && candidateValue >= data[j]) {
      peakValue[found] = candidateValue;
      peakPosition[found++] = candidatePosition;
    }
    isCandidateValid = candidateValue < data[j];
    candidateValue = data[j];
    candidatePosition = static_cast<int>(j);
  }
}

float MathToolBox::GetValueFromArray(std::span<const float> data, std::ptrdiff_t index, EPaddleType paddleType) {
  const std::ptrdiff_t size = std::ssize(data);
  if (index >= 0 && index < size) return data[index];
  if (size == 0) return 0;
  if (paddleType == EPaddleType::Repeat) return index < 0 ? data.front() : data.back();
  return paddleType == EPaddleType::Loop ? data[(index % size + size) % size] : 0;
}

int MathToolBox::ClosestPowerOfTwo(int value) {
  const auto wanted = static_cast<unsigned>(std::clamp(value, 1, 1 << 30));
  const unsigned below = std::bit_floor(wanted);
  return static_cast<int>(2 * (wanted - below) < below ? below : 2 * below);
}

}  // namespace lipsync
