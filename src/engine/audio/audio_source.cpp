#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/component_fields.h"

namespace engine {

void AudioSource::Play() {
  if (clip && !clip->Samples().empty()) _startTime = Clock::FrameTime();
}

void AudioSource::GetSpectrum(std::span<float> magnitudes, SpectrumWindow window) {
  const auto position = Position();
  if (!position || magnitudes.empty()) {
    std::ranges::fill(magnitudes, 0.0F);
    return;
  }
  if (!_analyser || !_analyser->IsFor(magnitudes.size(), window)) _analyser.emplace(magnitudes.size(), window);
  _analyser->Analyse(clip->Samples(), *position, loop, magnitudes);
}

void AudioSource::Read(const ComponentFields& fields) {
  fields.Read("clip", clip);
  fields.Read("loop", loop);
  fields.Read("playOnStart", playOnStart);
}

void AudioSource::OnStart() {
  if (playOnStart) Play();
}

std::optional<std::size_t> AudioSource::Position() const {
  if (!_startTime || !clip) return std::nullopt;
  const std::size_t length = clip->Samples().size();
  const auto played = static_cast<std::size_t>((Clock::FrameTime() - *_startTime) * clip->SampleRate());
  if (length == 0 || (played >= length && !loop)) return std::nullopt;
  return played % length;
}

}  // namespace engine
