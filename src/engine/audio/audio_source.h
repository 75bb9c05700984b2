#pragma once

#include <span>

#include "engine/audio/spectrum.h"
#include "engine/content/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays a clip in the sense that its position follows the frame clock; no sound comes out.
/// Fields: "clip", "loop", "playOnStart".
class AudioSource : public Component {
 public:
  /// Starts from the beginning, also when already playing. Throws if the clip cannot be decoded.
  void Play();

  bool IsPlaying() const { return Position().has_value(); }
  /// 0 while not playing.
  int TimeSamples() const { return static_cast<int>(Position().value_or(0)); }

  /// Fills in the magnitudes, from 0 Hz to half the sample rate, of the first channel's samples at the play position;
  /// zeros while not playing. Past the end of a looping clip its start follows. It allocates only when the size or the
  /// window differs from the last call's.
  void GetSpectrum(std::span<float> magnitudes, SpectrumWindow window);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnStart = false;

 protected:
  void Read(const ComponentFields& fields) override;
  void OnStart() override;

 private:
  std::optional<std::size_t> Position() const;

  std::optional<double> _startTime;
  std::optional<SpectrumAnalyser> _analyser;
};

}  // namespace engine
