#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace lipsync {

/// The smoothing filter, the convolution and the peak search of the vowel recognizer. None of them allocates, except
/// the filter that it returns.
class MathToolBox {
 public:
  /// How values outside an array are read: as 0, as the nearest end's, or wrapping around.
  enum class EPaddleType { Zero = 0, Repeat = 1, Loop = 2 };

  /// The taps add up to 1.
  static std::vector<float> GenerateGaussianFilter(int size, float deviationSquare);

  /// Throws if `output` is shorter than `data`.
  static void Convolute(std::span<const float> data, std::span<const float> filter, EPaddleType paddleType,
                        std::span<float> output);

  /// Finds the first local maxima that rise above the one before them and are not exceeded by the one after. The last
  /// maximum is therefore never found. Slots that it cannot fill keep what they held.
  static void FindLocalLargestPeaks(std::span<const float> data, std::span<float> peakValue,
                                    std::span<int> peakPosition);

  /// An empty array reads as 0.
  static float GetValueFromArray(std::span<const float> data, std::ptrdiff_t index, EPaddleType paddleType);

  /// At least 1. Exactly between two powers it is the larger.
  static int ClosestPowerOfTwo(int value);
};

}  // namespace lipsync
