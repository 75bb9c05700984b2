#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

/// A ".wav" file of integer or float samples. It is decoded on first use, which throws a FormatError if it is bad.
class AudioClip : public Asset {
 public:
  explicit AudioClip(std::string wav) : _wav(std::move(wav)) {}

  int SampleRate() const { return Decoded().sampleRate; }
  /// The first channel, from -1 to 1.
  std::span<const float> Samples() const { return Decoded().samples; }

 private:
  struct Sound {
    int sampleRate = 0;
    std::vector<float> samples;
  };

  const Sound& Decoded() const;

  std::string _wav;
  mutable std::optional<Sound> _sound;
};

}  // namespace engine
