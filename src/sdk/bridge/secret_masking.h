#pragma once

#include <string>

#include "engine/core/text.h"

namespace sdk {

inline constexpr const char* kMasked = "***";

/// A login reply or an account record, made fit for the log: its secrets are masked at any depth, and of a text that
/// is no JSON object nothing is left.
std::string MaskSecrets(const engine::Text& json);

}  // namespace sdk
