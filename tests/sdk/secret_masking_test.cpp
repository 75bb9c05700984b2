#include "sdk/bridge/secret_masking.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pthread.h>

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace tests {
namespace {

using sdk::MaskSecrets;
using sdk::MaskSecretsWithin;
using ::testing::HasSubstr;
using ::testing::Not;

/// A text as a host's reply holds it: the string of a member.
std::string InAReply(const std::string& text) { return engine::CompactJson(engine::Json{{"msg", text}}); }

/// What hosts, SDKs and servers write around a credential, and what the log must show of it: the text as it came, with
/// only each credential's value replaced. Each text is masked as a failure's description, as a string of a reply, and
/// as a string of JSON that a string of a reply holds, where every quote and backslash is escaped once more.
TEST(SecretMaskingTest, HidesEachCredentialAndNothingElse) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      // Known by their shape, with no name before them.
      {"Signed in with ID token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl, expires in 3600s",
       "Signed in with ID token ***, expires in 3600s"},
      {"Refreshed: eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl. Next in 1h", "Refreshed: ***. Next in 1h"},
      {"missing scope for Authorization header: Bearer abc123def456",
       "missing scope for Authorization header: Bearer ***"},
      {"private_key=-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0B\nAQEFAASC==\n-----END PRIVATE KEY-----\n",
       "private_key=***\n"},
      {"cert -----BEGIN CERTIFICATE-----\nMIIB", "cert ***"},
      {"https://ann:s3cr3t@api.example.com/v1", "https://ann:***@api.example.com/v1"},
      {"proxy http://ann:p%40ss@10.0.0.1:8080 failed", "proxy http://ann:***@10.0.0.1:8080 failed"},
      {"return_url=https://game.example%2Fpaid%3Fsign%3D9f8e7d6c%26order%3D42",
       "return_url=https://game.example%2Fpaid%3Fsign%3D***%26order%3D42"},
      {R"(Origin: https://game.example\r\nX-Auth-Token: abc123secret\r\nAccept: */*)",
       R"(Origin: https://game.example\r\nX-Auth-Token: ***\r\nAccept: */*)"},
      {"u=https%3A%2F%2Fann%3As3cr3t%40host%2Fv1 sid=1", "u=https%3A%2F%2Fann%3A***%40host%2Fv1 sid=***"},
      {R"(https:\/\/ann:s3cr3t@host\/v1)", R"(https:\/\/ann:***@host\/v1)"},
      {"retry with Basic YW5uOnMzY3IzdA== later", "retry with Basic *** later"},
      {"Bearer deadbeefcafebabefacefeed", "Bearer ***"},
      {"retrying request with Bearer 1|Hq8fK2mZ9xP4vB7nQw3eRt", "retrying request with Bearer ***"},
      {"Refreshed.eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl", "Refreshed.***"},
      {"Device token: <740f4707bebcf74f9b7c25d48e335894>", "Device token: <***>"},
      {"http://ann:Secret%2F123@proxy.internal:3128", "http://ann:***@proxy.internal:3128"},
      {"postgres://game:P@ssw0rd!@db.internal:5432/game", "postgres://game:***@db.internal:5432/game"},
      {"url='redis://cache:6379'password='Secret123'", "url='redis://cache:6379'password='***'"},
      {"auth: Negotiate YIIBzQYGKwYB", "auth: ***"},
      {"redis://:cGFzc3dvcmQ=@10.0.0.5:6379/0, https://ann:pa:ss@host",
       "redis://:***@10.0.0.5:6379/0, https://ann:***@host"},
      {"login ok, access_token: 12|Hq8fK2mZ9xP4vB7n", "login ok, access_token: ***"},
      {"grant_type=password&password=Tr0ub%26dor%263&client_id=game, pwd=my%5Dpass%5Bword&lang=en",
       "grant_type=password&password=***&client_id=game, pwd=***&lang=en"},
      {"amqp://guest:pa,ss;w0rd@mq:5672/vhost mongodb://admin:s3cr(et)x9@db:27017 https://build:O'Neil-42x@ci/job",
       "amqp://guest:***@mq:5672/vhost mongodb://admin:***@db:27017 https://build:***@ci/job"},
      {R"(login: password='it\'s-s3cr3t' user=ann)", R"(login: password='***' user=ann)"},
      {R"({"UserName":"ann","PasswordHash":"5f4dcc3b","SecretString":"MyDbPassw0rd!x","TokenString":"abc123"})",
       R"({"UserName":"ann","PasswordHash":"***","SecretString":"***","TokenString":"***"})"},
      {"password=Summer2024!!", "password=***"},
      {R"({"msg":"Cookie = {"})", R"({"msg":"Cookie = ***"})"},
      {R"({"password":"C:\\temp\\","<Token>k__BackingField":"8f14e45f"})",
       R"({"password":"***","<Token>k__BackingField":"***"})"},
      {"credentials={'user': 'ann', 'password': 'p}ss-w0rd9'} passphrase=correct-horse",
       "credentials=*** passphrase=***"},
      {"Headers: {Authorization=Basic YW5uOnB3, Accept=application/json}",
       "Headers: {Authorization=***, Accept=application/json}"},
      // A name that is about a credential, and a separator.
      {"Session ID: 7a8b9c0d1e2f", "Session ID: ***"},
      {"Your OTP code: 482913. Do not share it with anyone.", "Your OTP code: ***. Do not share it with anyone."},
      {"Your password is: hunter2", "Your password is: ***"},
      {"2. Set `API_KEY=your-key-here`", "2. Set `API_KEY=***`"},
      {"pwd=//hunter2 token=:abc123def", "pwd=*** token=:***"},
      {R"(password := "hunter2", password = \u003dSECRET)", R"(password := "***", password = ***)"},
      {"token=\"abc\nuser=ann level=5", "token=\"***\nuser=ann level=5"},
      {R"(token=\"abc123" user=ann pwd=hunter2)", R"(token=\"***" user=ann pwd=***)"},
      {"OTP code: 482913", "OTP code: ***"},
      {"Server auth code: 4/0AfJohXn", "Server auth code: ***"},
      {"GET /api/role?sid=7a8b9c0d1e2f&uid=42", "GET /api/role?sid=***&uid=42"},
      {"sms.otp.code:4821, session.id:48213", "sms.otp.code:***, session.id:***"},
      {"jwt.secret:4f9aSECRET", "jwt.secret:***"},
      {"sig=abc&v=2", "sig=***&v=2"},
      {"支付失败，token：x，订单号：GPA.1234", "支付失败，token：***，订单号：GPA.1234"},
      {"Invalid config:\ncredentials:\n  password: hunter2abc\n  user: ann\nauth:\n  token: 8f14e45f\n  expires: 3600",
       "Invalid config:\ncredentials:\n  password: ***\n  user: ann\nauth:\n  token: ***\n  expires: 3600"},
      {"[E42] declined: token=SECRET", "[E42] declined: token=***"},
      {"{access_token=ya29.abc, expires_in=3599, scope=email}", "{access_token=***, expires_in=3599, scope=email}"},
      {"Credentials{accessToken=Bearer SECRET, expiresIn=3600}", "Credentials{accessToken=***, expiresIn=3600}"},
      // Brackets: any part of the name counts.
      {"token[a]=s3cr3t", "token[a]=***"},
      {"user[pwd]=SECRET&user[name]=ann", "user[pwd]=***&user[name]=ann"},
      {"tokens[]=SECRET&tokens[]=SECRET", "tokens[]=***&tokens[]=***"},
      {"user[tokens][]=SECRET", "user[tokens][]=***"},
      {"https://a.example/cb?tokens%5B%5D=SECRET&lang=en", "https://a.example/cb?tokens%5B%5D=***&lang=en"},
      {"tokens%5b0%5d=SECRET&lang=en", "tokens%5b0%5d=***&lang=en"},
      // Separators and stops however they are encoded.
      {"next=%2Flogin%3Fpwd%3Dhunter2%26u%3Dann", "next=%2Flogin%3Fpwd%3D***%26u%3Dann"},
      {"return_url=https%253A%252F%252Fgame.example%252Fpaid%253Fsign%253DSECRET",
       "return_url=https%253A%252F%252Fgame.example%252Fpaid%253Fsign%253D***"},
      {"payload=%7B%22purchaseToken%22%3A%22SECRET%22%7D", "payload=%7B%22purchaseToken%22%3A%22***%22%7D"},
      {R"(cb?token\u003dSECRET\u0026lang\u003den)", R"(cb?token\u003d***\u0026lang\u003den)"},
      {R"(Cookie: sid=SECRET\nAccept: */*)", R"(Cookie: ***\nAccept: */*)"},
      {"&quot;token&quot;:&quot;SECRET&quot;,&quot;n&quot;:1", "&quot;token&quot;:&quot;***&quot;,&quot;n&quot;:1"},
      // Headers run to the end of their line.
      {"Authorization: Token SECRET", "Authorization: ***"},
      {"Proxy-Authorization: Negotiate SECRET\r\nHost: a", "Proxy-Authorization: ***\r\nHost: a"},
      {"Stripe-Signature: t=1715000000,v1=5257a869e7\nHost: a", "Stripe-Signature: ***\nHost: a"},
      {R"(Set-Cookie: sid="SECRET"; Path=/; HttpOnly)", "Set-Cookie: ***"},
      // Quoted values, printed as Ruby, Python, Java and JSON write them.
      {R"(https://a.example/cb?token=SE"CRET&lang=en)", "https://a.example/cb?token=***&lang=en"},
      {R"(declined: {"token"=>"SECRET", "user"=>"x"})", R"(declined: {"token"=>"***", "user"=>"x"})"},
      {R"(declined: {'token': b'SECRET'})", "declined: {'token': ***'}"},
      {"Array\n(\n    [token] => 9f86d08188\n    [uid] => 5\n)", "Array\n(\n    [token] => ***\n    [uid] => 5\n)"},
      {R"(sent "purchaseToken": "a\"b", "itemId": "x")", R"(sent "purchaseToken": "***", "itemId": "x")"},
      {R"({"msg":"Galaxy Tab S8 11\" Wi-Fi: login failed, password=\"hunter2pw7\""})",
       R"({"msg":"Galaxy Tab S8 11\" Wi-Fi: login failed, password=\"***\""})"},
      {R"(declined: {"https://a.example/cb?token=SECRET": 403})",
       R"(declined: {"https://a.example/cb?token=***": 403})"},
      {R"(Galaxy Tab S8 11" Wi-Fi: {"credentials":["abc123def456"]})",
       R"(Galaxy Tab S8 11" Wi-Fi: {"credentials":***})"},
      {R"({"a": [{"key": "x"}, 1, [{"sign": {"b": 2}}]], "b": null})",
       R"({"a": [{"key": "***"}, 1, [{"sign": ***}]], "b": null})"},
      {R"({"token": null, "password": "", "pwd": 0, "otp": true, "credentials": ["a", "]"]})",
       R"({"token": null, "password": "", "pwd": ***, "otp": true, "credentials": ***})"},
      {R"({"save": "{\"pwd\": \"abc\", \"n\": 1}", "sessionId": "7a8b"})",
       R"({"save": "{\"pwd\": \"***\", \"n\": 1}", "sessionId": "***"})"},
      {R"(not acknowledged: {"url":"https://a.example/cb?token\u003dSECRET)",
       R"(not acknowledged: {"url":"https://a.example/cb?token\u003d***)"},
  };
  for (const auto& [text, logged] : rows) {
    EXPECT_EQ(MaskSecretsWithin(text), logged) << text;
    EXPECT_EQ(MaskSecrets(InAReply(text)), InAReply(logged)) << text;
    EXPECT_EQ(MaskSecrets(InAReply(InAReply(text))), InAReply(InAReply(logged))) << text;
  }
}

/// What hosts write that holds no credential comes out byte for byte, however it is spaced and encoded.
TEST(SecretMaskingTest, OrdinaryTextComesOutAsItCame) {
  const std::vector<std::string> texts = {
      R"json({"result":2,"errorDes":"[BillingClient] Service disconnected (code -1)"})json",
      R"({"price":1.10,"orderNo":123456789012345678901234,"code":1,"code":2})",
      R"({"sessionCount":14,"signDays":3,"seasonPassWeek":4})",
      R"({"avatar":"https://cdn.example/a.png?size\u003d128\u0026v\u003d2"})",
      "at com.game.auth.TokenStore.refresh(TokenStore.java:88)",
      "java.security.InvalidKeyException: Keystore operation failed",
      "com.game.TokenExpiredException: expired at 12:30",
      "TokenStore: refreshed in 5 ms",
      R"({"auth_server":"eu-1","X-Amz-SignedHeaders":"host","sign_type":"RSA2"})",
      R"({"errCode": 0, "errDes": "ok", "user_json": "{\"userId\": 5, \"nickname\": \"Ann\"}"})",
      R"({"result":2,"errorCode":"E7","errorDes":"Item unavailable: try again at 12:30, or later."})",
      R"({"url":"https://example.com/help?lang=en&page=2#top","mail":"ann@example.com"})",
      R"json({"note":"ratio 3:2, size=10; level: 12 (best = 14)","time":"2024-05-01T12:30:00Z"})json",
      R"({"msg":"a [b] c (d) {e} [1, 2","more":"declined: {\"code\":7}"})",
      R"json({"msg":"declined: {\"orderId\":123456789012345678901234567890} (code 7)"})json",
      R"({"price":4.5,"count":-3,"big":18446744073709551615,"list":[1,2.25,"x"],"ok":false,"none":null})",
      R"({"hotpot":1,"footprint":2,"spotPrice":3,"signInDays":4,"isSignedIn":true,"keyboard":"qwerty"})",
      R"({"msg":"购买失败：请稍后再试","emoji":"🎉"})",
      R"json({"msg":"cannot reach https://auth.example.com:8443/login (timeout)"})json",
      R"(["a",{"b":[]},"key word","x=y"])",
      R"({"levels":{"[1-10]":"easy","[11-20]":"hard"}, "a": 1, "a": 2})",
      "{\n  \"status\" : 2,\n\t\"desc\": \"the \\\"bearer\\\" of bad news\"\n}",
      "Token::Refresh failed; see https://docs.example/auth#errors",
      "Reset your password at https://game.example/reset",
      "WWW-Authenticate: Bearer realm=\"api\", error=\"invalid_token\"",
      "Expected Bearer JWT in Authorization header, got none; Basic HTTP authentication is not supported",
      "token=\nlevel=info msg=started user=ann\n> Authorization: \n> Host: api.example.com",
      R"({"tokens":[],"cookies":{},"n":1})",
      R"(<form action="/login" method="post"><input name="password" type="password"></form>)",
      "[Auth] Login succeeded: user=ann, [Session] restored: 3 items",
      "TokenManager.refresh: success (TokenService.php:57, tokens_controller.rb:27)",
      "Facebook.Unity.AccessToken:ToJson () (at Assets/FacebookSDK/SDK/Scripts/AccessToken.cs:123)",
      "Game.Auth.Session:Refresh () (at Assets/Scripts/Auth/Session.cs:57), at login (src/auth/token.tsx:42:15)",
      R"({"possession":57,"reassigned":3,"redesigned":2}, Ball possession: 57%)",
      R"({"code":0,"authorization":null,"acceptCookie":true,"hasCookie":false,"uid":10086})",
      R"({"wifi":{"essid":"HomeWiFi","bssid":"a4:2b:b0:c1:d2:e3","rssi":-61},"url":"https://x/cb?token="})",
      "Basic settings loaded, Bearer of the flag: none",
      "code=4/0AfJohXn&state=xyz",
      "{\"v\": \"token=null&pwd=&auth: true, secret: \\\"\\\" and jwt=false\"}",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(MaskSecretsWithin(text), text);
    EXPECT_EQ(MaskSecrets(InAReply(text)), InAReply(text));
    if (engine::Json::accept(text)) EXPECT_EQ(MaskSecrets(text), text);
  }
}

/// The words of a name: a strong word counts anywhere in it, a weak one only when the name is about it.
TEST(SecretMaskingTest, NamesCountByWhatTheyAreAbout) {
  const std::vector<std::string> credentials = {"token",
                                                "accessToken",
                                                "ACCESS_TOKEN",
                                                "refresh-token",
                                                "accesstoken",
                                                "purchaseToken",
                                                "tokens",
                                                "password",
                                                "passWord",
                                                "pass_word",
                                                "passwd",
                                                "pwd",
                                                "clientSecret",
                                                "sessionKey",
                                                "sessionid",
                                                "Session ID",
                                                "Session Ticket",
                                                "rewardTicket",
                                                "key",
                                                "KEYS",
                                                "apiKey",
                                                "app_key",
                                                "appkey",
                                                "ACCESSKEY",
                                                "localeKey",
                                                "HTTPAuth",
                                                "auth",
                                                "oauth",
                                                "Authorization",
                                                "authCode",
                                                "authentication",
                                                "credentials",
                                                "sign",
                                                "SignData",
                                                "signdata",
                                                "md5Sign",
                                                "sign2",
                                                "paysign",
                                                "signature",
                                                "X-Amz-Signature",
                                                "signedData",
                                                "receipt",
                                                "x.receipts",
                                                "jwt",
                                                "idJwt",
                                                "cookie",
                                                "Set-Cookie",
                                                "bearerToken",
                                                "otp",
                                                "smsOtp",
                                                "otp_code",
                                                "totp",
                                                "sig",
                                                "sid",
                                                "PHPSESSID",
                                                "loginData",
                                                "Token",
                                                "refresh_token",
                                                "userPassword",
                                                "PassWord",
                                                "PASS_WORD",
                                                "userPassWord",
                                                "passWd",
                                                "authkey",
                                                "signkey",
                                                "cookies",
                                                "bearer",
                                                "OTP",
                                                "hotp"};
  const std::vector<std::string> others = {"monkey",
                                           "keyboard",
                                           "design",
                                           "signal",
                                           "assign",
                                           "author",
                                           "authority",
                                           "hockey",
                                           "keynote",
                                           "signInDays",
                                           "sign_up_time",
                                           "isSignedIn",
                                           "userId",
                                           "nickname",
                                           "passCount",
                                           "seasonPassWeek",
                                           "sessionCount",
                                           "signDays",
                                           "sign_type",
                                           "auth_server",
                                           "X-Amz-SignedHeaders",
                                           "assignment",
                                           "authorName",
                                           "signup",
                                           "designer",
                                           "hotpot",
                                           "footprint",
                                           "spotPrice",
                                           "notpaid",
                                           "orderId",
                                           "code",
                                           "InvalidKeyException",
                                           "KeyStore.java",
                                           "IDFA",
                                           "errDes",
                                           "email",
                                           "rootPath",
                                           "hotPlug",
                                           "signalStrength"};
  for (const auto& [names, isCredential] : {std::pair(credentials, true), std::pair(others, false)}) {
    for (const std::string& name : names) {
      for (const std::string& text : {fmt::format(R"({{"{}": "VALUE"}})", name), fmt::format("{}: VALUE", name)}) {
        EXPECT_EQ(MaskSecretsWithin(text).find("VALUE") == std::string::npos, isCredential) << text;
      }
    }
  }
}

TEST(SecretMaskingTest, ARecordThatDoesNotDecodeLeavesItsLength) {
  const std::vector<std::pair<engine::Text, std::string>> replies = {
      {std::nullopt, ""},
      {"", ""},
      {"rewarded", "(8 bytes, not JSON)"},
      {R"({"token": SECRET})", "(17 bytes, not JSON)"},
  };
  for (const auto& [reply, logged] : replies) EXPECT_EQ(MaskSecrets(reply), logged);
  EXPECT_EQ(MaskSecrets<sdk::PayResult>(R"({"result": "SECRET"})"), "(20 bytes, not a purchase reply)");
  EXPECT_EQ(MaskSecrets<sdk::HXLoginResult>(R"({"errCode": 0, "user_json": "[SECRET]"})"),
            "(39 bytes, not a login reply)");
  EXPECT_EQ(MaskSecrets<sdk::HXLoginResult>(R"({"errCode": 0, "user_json": "{\"token\": \"x\"}"})"),
            R"({"errCode": 0, "user_json": "{\"token\": \"***\"}"})");
}

/// JSON in a string in JSON, seven times over, as a cloud save may nest it, on a thread with little stack.
TEST(SecretMaskingTest, NestedStringsAreMaskedWithinABoundedStack) {
  std::string reply = R"({"token": "SECRET", "n": 1})";
  for (int level = 0; level < 7; ++level) reply = engine::CompactJson(engine::Json{{"save", reply}});
  std::string masked;
  const auto run = [&] { masked = MaskSecrets(reply); };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 1 << 20);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* work) -> void* {
                  (*static_cast<decltype(run)*>(work))();
                  return nullptr;
                },
                const_cast<void*>(static_cast<const void*>(&run))),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_THAT(masked, Not(HasSubstr("SECRET")));
  EXPECT_EQ(masked.size(), reply.size() - 3);
}

}  // namespace
}  // namespace tests
