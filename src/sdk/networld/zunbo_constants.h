#pragma once
// The server's endpoint paths, relative to the SDK API base URL.
namespace zunbo::ZunboConstants {

struct Http {
  static constexpr const char* IAPGetShop = "/api/v1/shop";
  static constexpr const char* IAPVerify = "/api/v1/shop/verify";
  static constexpr const char* Received = "/api/v1/user/reward/received";
  static constexpr const char* Reward = "/api/v1/user/reward";
  static constexpr const char* Interstitial = "/api/v1/user/interstitial";
  static constexpr const char* Info = "/api/v1/user/info";
  static constexpr const char* Login = "/api/v1/user/login";
  static constexpr const char* SaveData = "/api/v1/user/sync";
  static constexpr const char* typeAds = "/api/v1/user/type-ads";
  static constexpr const char* tapjoyClick = "/api/v1/user/tapjoy-click";
  static constexpr const char* fyberClick = "/api/v1/user/fyber-click";
  static constexpr const char* adTrackingClick = "/api/v1/user/ads/cl-tr";
  static constexpr const char* adTrackingShow = "/api/v1/user/ads/cl-tr-show-ads";
  static constexpr const char* adTrackingComplete = "/api/v1/user/ads/cl-tr-complete-ads";
  static constexpr const char* linkUserApp = "/api/v1/user/link-user-app";

  // Profile endpoints without a named constant of their own.
  /// PUT: the whole profile.
  static constexpr const char* User = "/api/v1/user";
  /// PUT: a signed money change; GET: the money balance.
  static constexpr const char* Money = "/api/v1/user/money";
  /// PUT: one win or one loss.
  static constexpr const char* WinLose = "/api/v1/user/win-lose";
  /// PUT "/api/v1/user/" + a currency's path segment.
  static constexpr const char* UserPrefix = "/api/v1/user/";

  /// Seconds every request waits, except the purchase verification.
  static constexpr int DefaultTimeout = 20;
  /// Seconds the purchase verification waits.
  static constexpr int VerifyTimeout = 60;
};

}  // namespace zunbo::ZunboConstants
