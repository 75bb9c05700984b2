#pragma once

#include <limits>

namespace assets {

/// Sizes come from outside; their sums stop at the largest value instead of overflowing.
template <class Size>
Size SaturatingAdd(Size a, Size b) {
  return a > std::numeric_limits<Size>::max() - b ? std::numeric_limits<Size>::max() : a + b;
}

}  // namespace assets
