#pragma once

#include <string>

#include "sdk/host/records.h"

namespace sdk {

inline constexpr const char* kMasked = "***";

/// A reply of the host made fit for the log. Each member whose name says that it holds a credential is masked, at any
/// depth and in arrays too, and so is each such member inside a string that holds JSON. One that is null or empty
/// stays, since it shows that the credential is missing. A text that is not JSON, or a string that opens like JSON and
/// is not, leaves only its length. The reply comes back compact; none and the empty text come back empty.
///
/// The words of a name are split at each character that is no ASCII letter or digit, between a letter and a digit, and
/// where the case changes: `accessToken`, `ACCESS_TOKEN`, `refresh-token` and `AccessToken` give "access" and
/// "token", and `HTTPAuth` gives "http" and "auth". Case does not count. A name is a credential's if one of its words
///  - holds token, password, passwd, secret, session, ticket, credential, receipt or signature anywhere, so that a name
///    written as one word (`accesstoken`, `sessionid`) counts too;
///  - or is key, auth, oauth, authorization, sign, signed or pwd, or one of the single words apikey, appkey,
///    privatekey, authcode and signdata, with or without a plural s: `sessionKey`, `SignData` and `authCode` count, but
///    `monkey`, `keyboard`, `design`, `signal` and `author` do not, nor does an unlisted one-word name like `authkey`;
///  - but for sign or signed followed by in, up or out, which is logging in: `signInDays` holds no credential.
std::string MaskSecrets(const engine::Text& reply);

/// The same for a reply that stands for a record (HXLoginResult, HXUserInfo or PayResult). Of one that does not decode
/// as its record only the length is left, since any member of a misshapen reply may hold a secret. The `user_json` of a
/// login reply is masked as an account record, and an account record's `loginData` is a secret too.
template <class Record>
std::string MaskSecrets(const engine::Text& reply);

}  // namespace sdk
