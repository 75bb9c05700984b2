#pragma once

#include <string>

#include "sdk/host/records.h"

namespace sdk {

inline constexpr const char* kMasked = "***";

/// A reply of the host made fit for the log. Each member whose name says that it holds a credential is masked, at any
/// depth and in arrays too, and so is each such member of every JSON value that a string holds, wherever it stands
/// among the string's words and however often encoded. In the words, the value that follows a credential's name and a
/// colon or an equals sign (full-width, escaped as `\u003d` or encoded as `%3D` too) is masked: `token=...&`,
/// `"purchaseToken": "..."`, `Bearer ...` after its name, and a cookie's or an authorization's to the end of its line,
/// `Authorization: ***`. A member's name is masked as such a string is, since an address may be one. A credential that
/// is null, empty, true or false stays, since it shows only whether there is one. A reply that is not JSON leaves only
/// its length, and so does a string in it that opens like JSON and is not. The reply comes back compact, and the JSON
/// in its strings too where it hid something; none and the empty text come back empty.
///
/// The words of a name are split at each character that is no ASCII letter or digit, between a letter and a digit, and
/// where the case changes: `accessToken`, `ACCESS_TOKEN`, `refresh-token` and `AccessToken` give "access" and
/// "token", and `HTTPAuth` gives "http" and "auth". Case does not count. A name is a credential's if
///  - one of its words, alone or joined to the next, holds token, passw (password, passwd), secret, session, ticket,
///    credential, receipt, cookie, jwt or bearer anywhere: `accesstoken`, `sessionid` and `passWord` count;
///  - or one of its words holds sign, ends in key or keys, begins or ends with auth or otp, or is pwd: `paysign`,
///    `apiKey`, `accesskey`, `authentication`, `oauth`, `otpCode`, `smsOtp`, `totp` (but not `footprint` or `hotpot`);
///  - or the name is loginData, the account's login.
/// Of the second kind, some words name no credential: monkey, donkey, hockey, jockey, turkey, author and authority,
/// the words that begin with design, assign, consign, resign, ensign or signal, and sign, signed, signin, signup and
/// signout followed by in, up or out, which is logging in: `signInDays` and `isSignedIn` hold no credential.
std::string MaskSecrets(const engine::Text& reply);

/// A text inside a reply that is not a reply of its own, such as a failure's description: masked as a string of a
/// reply is.
std::string MaskSecretsWithin(const std::string& text);

/// The same for a reply that stands for a record (HXLoginResult, HXUserInfo or PayResult). Of one that does not decode
/// as its record only the length is left, since any member of a misshapen reply may hold a secret. The `user_json` of a
/// login reply is masked as an account record.
template <class Record>
std::string MaskSecrets(const engine::Text& reply);

}  // namespace sdk
