/*
 * Holds the event names, and the keys and status numbers of phase reports, as compile-time
 * constants that HXDataReporter sends as they stand.
 */
#pragma once

namespace sdk {

/// The names of analytics events.
struct HXDataReporterEvent {
  // The text is what gets sent, not the constant's name. None of these names is in the reporter's
  // Firebase or Appsflyer sets, so SendEvent routes them to Sensors alone.
  static constexpr const char* InitSuc = "unity_init_suc";
  static constexpr const char* RequestWhiteList = "unity_requestWhitelist";
  static constexpr const char* RequestVersionInfo = "unity_requestVersion";
  static constexpr const char* InitializationOperation = "unity_initializationOperation";
  static constexpr const char* CheckUpdate = "unity_checkUpdate";
  static constexpr const char* CheckUpdate_Pause = "unity_checkUpdate_pause";
  static constexpr const char* StartHotUpdate = "unity_startHotUpdate";
  static constexpr const char* RequestDecryption = "unity_requestDecryption";

  // Only the game logic sends these.
  static constexpr const char* UpdatePackageVersion = "unity_updatePackageVersion";
  static constexpr const char* GameState_Init = "unity_enterInitState";
  static constexpr const char* GameState_Login = "unity_enterLoginState";
  static constexpr const char* GameState_Main = "unity_enterMainState";
  static constexpr const char* GameState_Init_Sub = "unity_enterInitState_sub";
  static constexpr const char* GameState_Login_Sub = "unity_enterLoginState_sub";
  static constexpr const char* GameState_Main_Sub = "unity_enterMainState_sub";
  static constexpr const char* ClickStart = "unity_clickStart";
};

/// The members of an event that reports on a phase.
struct HXDataReporterParam {
  // The number itself is reported, so renumbering would change the meaning of the reports.
  enum class StatusEnum { Start = 0, Suc = 1, Fail = 2 };

  static constexpr const char* Status = "status";
  // Only SendFailure adds this member; a start or a success carries the status alone.
  static constexpr const char* Desc = "desc";
};

}  // namespace sdk
