#pragma once
// The offline server: answers the HTTP layer's requests from the local save with envelopes
// shaped like the real server's, so the game runs with no server at all. Its "database" lives in
// DataSave under "__coin", "__money", "__exp", "__levelMapCurrent", "__highRecord", "__gameData",
// "__win", "__lose", "__firstRewardAd" and "__paidPurchases". Its profiles carry simulated
// ironSource, Tapjoy and Fyber keys, so that the mediation adapter and the offerwall wrappers start
// against the simulated services and offline players watch (simulated) videos and visit
// (simulated) offerwalls; a confirmed video pays the gems its placement grants (the online gift,
// the newbie gift). Its shop sells two gem packs: a verified purchase of one pays its gems, once
// per purchase token.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

class FakeServer {
 public:
  /// Expiry of the canned token: 2100-01-01T00:00:00Z.
  static constexpr long long kTokenExpiry = 4102444800LL;
  /// The fixed 24-hex-digit account id.
  static constexpr const char* kUserId = "5f0c3a9e2b1d4c6e8a7f9b01";
  /// The fixed placeholder advertising id of a profile read.
  static constexpr const char* kPlaceholderAdsId = "00000000-0000-0000-0000-000000000000";
  /// The ironSource app key of offline profiles: no real key, only the simulated service takes it.
  static constexpr const char* kSimulatedIronSourceAppKey = "offline-simulated-ironsource-app-key";
  /// Game-configuration keys of the gems a confirmed video pays at the shop position (the online
  /// gift) and at the first-reward position (the newbie gift, paid once).
  static constexpr const char* kShopRewardGemsKey = "rateAd5Minute";
  static constexpr const char* kFirstRewardGemsKey = "rateRewardedInterstitial";
  /// The Tapjoy key and the Fyber app id of offline profiles: only the simulated services take them.
  static constexpr const char* kSimulatedTapjoyKey = "offline-simulated-tapjoy-key";
  static constexpr const char* kSimulatedFyberAppId = "offline-simulated-fyber-app";
  /// Most gems one offerwall visit may pay (SetOfferwallGems).
  static constexpr int kMaxOfferwallGems = 100000;

  /// The offline shop list: the "data"."items" of the shop answer, in the server's member names.
  [[nodiscard]] static engine::Json ShopItems();

  [[nodiscard]] static FakeServer& Instance();

  /// The answer text for an endpoint path and request body, once the local save holds the
  /// request's changes (one write); empty for an unknown path, SaveFailed() when the write failed.
  [[nodiscard]] std::string GetFakeUrl(const std::string& url, const std::string& json);
  /// The answer as GetFakeUrl gives it, with the changes only made in memory: the caller has them
  /// written (DataSave::RequestWrite) and answers SaveFailed() when that fails.
  [[nodiscard]] std::string Apply(const std::string& url, const std::string& json);
  /// The answer to a request whose changes could not be written.
  [[nodiscard]] static std::string SaveFailed(const std::string& error);

  /// The canned bearer token: a real HS256 token whose "exp" is kTokenExpiry.
  [[nodiscard]] const std::string& Token();

  // Handlers of the endpoint table; each returns the answer text.
  [[nodiscard]] std::string Login(const std::string& json);
  [[nodiscard]] std::string UserInfo();
  [[nodiscard]] std::string AddCoin(const std::string& json);
  [[nodiscard]] std::string AddExp(const std::string& json);
  [[nodiscard]] std::string SetLevelCurMap(const std::string& json);
  [[nodiscard]] std::string SetHighRecord(const std::string& json);
  /// A signed change of "__money" (refused when it would go below 0); an empty body reads the balance.
  [[nodiscard]] std::string AddMoney(const std::string& json);
  [[nodiscard]] std::string SetWinLose(const std::string& json);
  [[nodiscard]] std::string SetData(const std::string& json);
  [[nodiscard]] std::string SetAll(const std::string& json);
  /// The reward poll; pays the gems of the placement announced last (once per announcement).
  [[nodiscard]] std::string GetRewar();
  [[nodiscard]] std::string Received();
  // Paths the real server answers and the game needs offline too.
  [[nodiscard]] std::string Interstitial(const std::string& json);
  [[nodiscard]] std::string ShopList();
  [[nodiscard]] std::string Verify(const std::string& json);
  /// The placement report: remembers the position of the video about to play.
  [[nodiscard]] std::string TypeAds(const std::string& json);
  /// Link requests, click and impression reports: a plain success.
  [[nodiscard]] std::string Acknowledge();
  /// An offerwall click report: the visit it announces pays the gems set by SetOfferwallGems.
  [[nodiscard]] std::string OfferwallClick() const;

  /// The gems each offerwall visit from now on pays (the offers the player completes there, which
  /// a real offerwall credits to the account on the server); 0 to kMaxOfferwallGems, else false
  /// and nothing changes. Kept for the run only; 0 at the start.
  bool SetOfferwallGems(int gems);
  [[nodiscard]] int OfferwallGems() const { return offerwallGems_; }

 private:
  FakeServer() = default;
  std::string AddTo(const char* key, const char* member, const std::string& json);

  /// Pays the gems of a confirmed video at `position` (a RewardAdsPosition value).
  void PayReward(int position);

  std::string token_;
  /// Position of the announced video not yet confirmed; -1 when none.
  int announcedPosition_ = -1;
  int offerwallGems_ = 0;
};

}  // namespace zunbo
