package com.hx.sdk;

import java.time.Instant;
import java.time.temporal.ChronoUnit;
import java.util.Arrays;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import launcher.Player;

/** A stand-in for the host SDK: it takes every call, and answers from a thread of its own. */
public final class HXSdk {
  private static final String ACCOUNT =
      "{\"errCode\":0,\"user_json\":\"{\\\"userId\\\":9007199254740993,\\\"token\\\":\\\"stand-in\\\"}\"}";

  private static final HXSdk INSTANCE = new HXSdk();
  private static final ExecutorService THREAD = Executors.newSingleThreadExecutor();
  private static volatile String witness;
  private static volatile String cloudData = "";

  public static HXSdk getInstance() { return INSTANCE; }

  /** From now on, tells a scene object of every call, as the message "name [arguments]". */
  public static void reportCallsTo(String objectName) { witness = objectName; }

  private static void took(Object... arguments) {
    if (witness == null) return;
    String caller = new Throwable().getStackTrace()[1].getMethodName();
    Player.sendMessage(witness, "OnCall", caller + " " + Arrays.toString(arguments));
  }

  private static void answer(String receiver, String text) {
    THREAD.execute(() -> Player.sendMessage(MainActivity.replyObject, receiver, text));
  }

  // Ads
  public static void InitAds(String key, String units) { took(key, units); answer("InitCallBack", ACCOUNT); }
  public void showReward(String from) { took(from); answer("OnAdsCallBack", "reward"); }
  public void showInsert(String from) { took(from); answer("OnAdsCallBack", "insert"); }
  public void showNativeAd(String from, String place) { took(from, place); answer("OnAdsCallBack", "native"); }
  public void hideNativeAd() { took(); }
  public void showBanner(String from, String position) { took(from, position); }
  public void hideBanner() { took(); }

  // Purchases
  public static void InitShops(String shop) { took(shop); }
  public void pay(String item, String payload) {
    if (item == null) throw new IllegalArgumentException("no item");
    took(item, payload);
    answer("OnPayCallBack", "{\"result\":1,\"itemId\":\"" + item + "\"}");
  }
  public void checkAllPay() { took(); answer("OnPayCallBack", "{\"result\":0,\"errorCode\":\"none\"}"); }
  public void getPayInfo() { took(); answer("OnPayInfoCallBack", "{\"coins\":\"$4.99\"}"); }
  public static void getShopItemPolicy(int id, String language) { took(id, language); answer("OnGetShopItemPolicy", "policy"); }
  public static void onMemberPurchase(int price) { took(price); }

  // Account and cloud data
  public static void login(int type) { took(type); answer("OnLoginCallBack", ACCOUNT); }
  public static void logout() { took(); answer("OnLogoutCallBack", ACCOUNT); }
  public static void unregister() { took(); answer("OnUnregisterCallBack", ACCOUNT); }
  public static void tryToChangeAccountWithSuccess() { took(); answer("ResTryToChangeAccount", ACCOUNT); }
  public static void reqBindUserInfo(String nickname, String avatar) { took(nickname, avatar); answer("ResBindUserInfo", nickname); }
  public static void saveCloudData(String data) { took(data); cloudData = data; }
  public static void readCloudData() { took(); answer("OnReadCloudData", cloudData); }
  public static void clearCloudData() { took(); cloudData = ""; }

  // The platform's services
  public static void reqGameConfig(String url) { took(url); answer("OnReqGameConfig", "{\"white\":false}"); }
  public static void reqGameControl() { took(); answer("OnGetGameControl", "control"); }
  public void getABTestConfig(int id, String language) { took(id, language); answer("OnABTestingCallBack", "A"); }
  public static void reqGetNewMail() { took(); answer("ResGetNewMail", "mail"); }
  public static void reqServerTime() { took(); answer("ResServerTime", Instant.now().truncatedTo(ChronoUnit.SECONDS).toString()); }
  public static void reqUploadingRandInfo(String rank, int value, String extra) { took(rank, value, extra); answer("ResUploadingRandInfo", "uploaded"); }
  public static void reqRankList(String rank, int begin, int end) { took(rank, begin, end); answer("ResRankList", "range"); }
  public static void reqRankArrayList(String rank, String places) { took(rank, places); answer("ResRankArrayList", "places"); }
  public static void reqBatchRankList(String ranks, int count) { took(ranks, count); answer("ResBatchRankList", "tops"); }
  public static void reqLastDayRank(String rank) { took(rank); answer("ResLastDayRank", "yesterday"); }
  public static void requestReview() { took(); answer("OnRequestReview", "0"); }
  public static void openZCLeave() { took(); }
  public static void getLastZCLeaveReplyMessage() { took(); }

  // Analytics and crash reporting
  public void sendEvent(String name, String value, int targets) { took(name, value, targets); }
  public void sendCZLB(String recharge) { took(recharge); }
  public static void setCommonReportInfo(String info) { took(info); }
  public static void firebaseRecordException(String message, String stackTrace) { took(message, stackTrace); }
  public static void firebaseLog(String message, String stackTrace) { took(message, stackTrace); }
}
