#pragma once

#include <string>

#include "sdk/host/records.h"

namespace sdk {

inline constexpr const char* kMasked = "***";

/// A reply of the host made fit for the log. Each member whose name says that it holds a credential is masked, at any
/// depth and in arrays too, and so is each such member inside a string that holds JSON, however often encoded. One
/// that is null or empty stays, since it shows that the credential is missing. A reply that is not JSON leaves only its
/// length, and so does a string in it that opens like JSON and is not. The reply comes back compact; none and the empty
/// text come back empty.
///
/// The words of a name are split at each character that is no ASCII letter or digit, between a letter and a digit, and
/// where the case changes: `accessToken`, `ACCESS_TOKEN`, `refresh-token` and `AccessToken` give "access" and
/// "token", and `HTTPAuth` gives "http" and "auth". Case does not count. A name is a credential's if one of its words
///  - holds token, passw (password, passwd), secret, session, ticket, credential, receipt or sign anywhere, so that a
///    name written as one word (`accesstoken`, `sessionid`, `paysign`) counts too;
///  - or ends in key or keys, begins or ends with auth, or is pwd: `apiKey`, `accesskey`, `authentication`, `oauth`;
///  - or if the name is loginData, the account's login.
/// Some words fit and name no credential: monkey, donkey, hockey, jockey, turkey, author and authority, the words that
/// begin with design, assign, consign, resign, ensign or signal, and sign, signed, signin, signup and signout followed
/// by in, up or out, which is logging in: `signInDays` and `isSignedIn` hold no credential.
std::string MaskSecrets(const engine::Text& reply);

/// A text inside a reply that is not a reply of its own, such as a failure's description: masked as a reply if it
/// holds JSON, and as it is otherwise.
std::string MaskSecretsWithin(const std::string& text);

/// The same for a reply that stands for a record (HXLoginResult, HXUserInfo or PayResult). Of one that does not decode
/// as its record only the length is left, since any member of a misshapen reply may hold a secret. The `user_json` of a
/// login reply is masked as an account record.
template <class Record>
std::string MaskSecrets(const engine::Text& reply);

}  // namespace sdk
