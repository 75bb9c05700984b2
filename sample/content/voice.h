#pragma once

#include <string>
#include <vector>

namespace sample {

/// A WAV file of voiced sounds, one for each first formant (in Hz), each as long as `seconds`. 0 is a silence.
std::string SynthesizeVoice(const std::vector<double>& firstFormants, double seconds);

}  // namespace sample
