#pragma once

#include <string>

#include "sdk/host/records.h"

namespace sdk {

inline constexpr const char* kMasked = "***";

/// A reply of the host made fit for the log: the reply as it came, with the value of each credential replaced by `***`
/// and every other byte kept, in one pass of linear time and bounded stack. The text is read as it means, through
/// backslash escapes to any depth, `%XX`, `\uXXXX` and `&quot;`, so JSON inside strings is masked where it stands.
/// A credential is the value after a name that names one and a colon or an equals sign, or a value known by its shape
/// wherever it stands: a JWT, the word after `Bearer` or `Basic`, a PEM block, the password of an address. A value
/// that is null, true, false or empty stays, since it shows only whether there is one. A reply that is not JSON leaves
/// only its length; none and the empty text give the empty text.
std::string MaskSecrets(const engine::Text& reply);

/// A text inside a reply that is not a reply of its own, such as a failure's description: masked as the reply's
/// strings are.
std::string MaskSecretsWithin(const std::string& text);

/// The same for a reply that stands for a record (HXLoginResult, HXUserInfo or PayResult). Of one that does not decode
/// as its record only the length is left, since any member of a misshapen reply may hold a secret; a login reply's
/// `user_json` must decode as an account record.
template <class Record>
std::string MaskSecrets(const engine::Text& reply);

}  // namespace sdk
