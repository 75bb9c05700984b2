#pragma once

#include <string>

#include "sdk/host/records.h"

namespace sdk {

inline constexpr const char* kMasked = "***";

/// A login reply (HXLoginResult) or an account record (HXUserInfo), made fit for the log: its secrets are masked at
/// any depth, and of a text that does not decode as its record nothing is left, since any of its members may then
/// hold a secret.
template <class Record>
std::string MaskSecrets(const engine::Text& json);

}  // namespace sdk
