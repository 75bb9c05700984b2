#pragma once

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "sdk/host/host_sdk.h"
#include "sdk/host/records.h"

namespace sdk {

/// The host SDK's services. Main thread only.
///
/// With the SDK off, a request does nothing and its callback is never called. Otherwise it calls the host, and an error
/// of that call reaches the caller. Each kind of request has one pending callback: a newer request replaces it, and
/// the host's next answer takes it out and calls it. Nothing here times out.
class HXSdk : public HostSdk {
 public:
  using TextCallback = std::function<void(const Text&)>;
  using BoolCallback = std::function<void(bool)>;
  /// Gets the item's id, or "errorCode,errorDes".
  using PayCallback = std::function<void(bool succeeded, const Text&)>;
  using PriceCallback = std::function<void(const std::map<std::string, Text>&)>;
  using Settings = std::map<std::string, Text>;

  enum class CallbackTypeEnum {
    BindUserInfo = 0,
    UploadingRandInfo = 1,
    GetRankList = 2,
    GetRankArrayList = 3,
    GetBatchRankList = 4,
    GetLastDayRank = 5,
    ReqGetNewMail = 6,
    TryToChangeAccountWithSuccess = 7,
    ObserveAccountLoginOtherDeviceBlock = 8,
    ReqServerTime = 9,
  };

  // Shared state

  /// A purchase has been sent and not yet answered.
  static inline bool IsInPay = false;
  /// The last account reply as it came, the last one that decoded, and the account of the last one that had one.
  static inline Text LoginResult;
  static inline std::optional<sdk::HXLoginResult> HXLoginResult;
  static inline std::optional<sdk::HXUserInfo> HXUserInfo;
  static inline bool isWhite = false;
  static inline Text fireBaseMsgToken = "";
  /// The account has logged in on another device, and no initialisation reply has come since.
  static inline bool IsAccountLoginOtherDeviceBlock = false;

  // Set-up

  /// Binds the host, or throws a JavaError, and from then on forwards logged errors to its crash reporting.
  static void Init();
  /// Initialises the ads and pushes the common report info.
  static void Start();
  /// The built-in resource "ChannelSDKConfig", each value in its text form. Null, with an error logged, if it is
  /// missing; throws if it is malformed.
  static const Settings* GetSDKConfig();
  /// One entry of it. Throws if that is absent or null, naming the resource; if there is no resource, naming the file
  /// in the application folder and the entry.
  static const std::string& RequireSDKConfig(const std::string& entry);
  /// Works with the SDK off too.
  static void OpenUrl(const std::string& url);

  // Ads. The three that have a callback share one.

  static void PlayRewardAd(const Text& fromId, TextCallback callback);
  static void PlayInsertAd(const Text& fromId, TextCallback callback);
  static void PlayNativeAd(const Text& fromId, const NativeAdParam& nativeAdParam, TextCallback callback);
  static void CloseNativeAd();
  static void PlayBannerAd(const Text& fromId, const Text& pos);
  static void CloseBannerAd();

  // Purchases. BuyItem and CheckPayInfo share one callback.

  static void InitShopInfo(const Text& shopJsonStr);
  /// Does nothing while IsInPay. If the host throws, nothing has changed.
  static void BuyItem(const Text& itemId, PayCallback callback, const Text& serverPayload);
  static void CheckPayInfo(PayCallback callback);
  static void GetPayPriceInfo(PriceCallback callback);
  static void ShopItemPolicy(int functionId, const Text& language, TextCallback callback);
  static void OnPurchaseAdFree(int price);

  // Account and cloud data

  static void Login(int type, TextCallback callback);
  static void Logout(TextCallback callback);
  static void Unregister(TextCallback callback);
  static void TryToChangeAccount(TextCallback callback);
  static void BindUserInfo(const Text& nickname, const Text& avatar, TextCallback callback);
  static void SaveData(const Text& json);
  static void ReadData(TextCallback callback);
  static void ClearData();

  // The platform's services

  /// The white-list query. With the SDK off it answers "white" before it returns.
  static void ReqGameConfigData(const Text& url, TextCallback callback);
  /// Its callback stays, and gets every later answer too.
  static void GetGameControl(TextCallback callback);
  static void ABTestingConfig(int functionId, const Text& language);
  static void GetNewMail(TextCallback callback);
  static void GetServerTime(TextCallback callback);
  static void UploadingRandInfo(const Text& rankType, int value, const Text& extInfo, TextCallback callback);
  static void GetRankList(const Text& rankType, int begin, int end, TextCallback callback);
  static void GetRankArrayList(const Text& rankType, const std::vector<int>& ranks, TextCallback callback);
  static void GetBatchRankList(const std::vector<std::string>& rankTypes, int count, TextCallback callback);
  static void GetLastDayRank(const Text& rankType, TextCallback callback);
  static void RequestReview(BoolCallback callback);
  static void OpenSobotLeave();
  static void GetLastSobotLeaveReplyMessage();

  /// These two only leave their callback, SDK or not, for an answer that the host sends of its own accord.
  static void RequestPostNotificationsPermissionState(BoolCallback callback);
  static void CheckPostNotificationsPermissionState(BoolCallback callback);

  // Crash reporting

  static void FirebaseException(const Text& logString, const Text& stackTrace);
  static void FirebaseLog(const Text& logString, const Text& stackTrace);

  // The host's answers. One that cannot be decoded throws, and leaves its callback pending. Those that are logged are
  // logged with their credentials masked (MaskSecrets); the callbacks get them whole.

  static void InitCallBack(const Text& result);
  static void OnAdsCallBack(const Text& result);
  static void OnPayCallBack(const Text& result);
  static void OnPayInfoCallBack(const Text& result);
  static void OnABTestingCallBack(const Text& result);
  static void OnLoginCallBack(const Text& result);
  static void OnLogoutCallBack(const Text& result);
  static void OnUnregisterCallBack(const Text& result);
  static void OnGetShopItemPolicy(const Text& result);
  static void OnReadCloudData(const Text& json);
  static void OnReqGameConfig(const Text& json);
  static void OnRequestReview(const Text& str);
  static void OnGetFirebaseMsgToken(const Text& str);
  static void OnRequestPostNotifications(const Text& value);
  static void OnCheckPostNotificationsPermissionState(const Text& value);
  static void OnGetGameControl(const Text& json);
  static void OnStringCallback(CallbackTypeEnum type, const Text& json);

 private:
  static void OnLogMessageReceived(const std::string& logString, const std::string& stackTrace, engine::LogLevel level);
  static void OnAccountReply(const std::string& logPrefix, TextCallback& slot, const Text& result);
  static void RefreshUserInfo(const Text& result);

  static inline TextCallback _adCallBack;
  static inline PayCallback _payCallBack;
  static inline PriceCallback _payInfoCallBack;
  static inline TextCallback _loginCallBack;
  static inline TextCallback _logoutCallBack;
  static inline TextCallback _unregisterCallBack;
  static inline TextCallback _getShopItemPolicyCallBack;
  static inline TextCallback _readDataCallBack;
  static inline TextCallback _reqGameConfigCallBack;
  static inline BoolCallback _requestReviewCallBack;
  static inline BoolCallback _checkPostNotificationsCallBack;
  static inline BoolCallback _requestPostNotificationsCallBack;
  static inline TextCallback _getGameControlCallBack;
  static inline std::map<CallbackTypeEnum, TextCallback> _callBackDic;
};

}  // namespace sdk
