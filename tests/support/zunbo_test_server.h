#pragma once
// The maker's REST server in miniature, on 127.0.0.1: it speaks the endpoint table with the
// response envelope, keeps accounts in memory, issues HS256 bearer tokens with a real "exp",
// answers 401 to a missing or expired token, refuses money overdrafts, counts wins and losses,
// keeps ad cooldown tables, confirms rewards on a chosen poll, lists the shop and answers purchase
// verifications as scripted. A request that repeats the
// Idempotency-Key of an applied one gets the first answer again and changes nothing. Every request
// is recorded.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "support/loopback_http_server.h"

namespace support {

/// One account as the server keeps it.
struct ZunboTestAccount {
  std::string id;
  std::string gamePackageId;
  std::string deviceId;
  engine::Json adsId;  // string or null
  int coin = 0;
  int money = 0;
  int exp = 0;
  int levelMapCurrent = 0;
  int highRecord = 0;
  int win = 0;
  int lose = 0;
  std::string gameData;  // Base64, as uploaded
  engine::Json adsCountdown = engine::Json::object();
  std::vector<std::string> linkedUids;  // referral ids received by login or link-user-app
  int lastTypeAds = -1;                 // placement of the last announced rewarded ad
  std::string pendingCountdownKey;      // cooldown key of the last announced rewarded video
  int rewardPolls = 0;                  // polls since the last announcement
  bool rewardPending = false;
};

class ZunboTestServer {
 public:
  /// A plain "ok" page outside the API, for connectivity probes.
  static constexpr const char* kHealthPath = "/health";

  /// The shop's "items" until SetShopItems: two gem packs in the shop's record shape.
  [[nodiscard]] static engine::Json DefaultShopItems();

  /// The HMAC key of the tokens it issues and accepts.
  explicit ZunboTestServer(std::string secret = "loopback-test-secret");
  ~ZunboTestServer();
  ZunboTestServer(const ZunboTestServer&) = delete;
  ZunboTestServer& operator=(const ZunboTestServer&) = delete;

  /// Binds a free port on 127.0.0.1 and serves; false when no port could be bound.
  bool Start();
  void Stop();
  /// "http://127.0.0.1:<port>", the SDK API base URL to configure.
  [[nodiscard]] std::string BaseUrl() const;

  // --- behaviour knobs (thread-safe; take effect for the next request) ---
  /// Seconds from issue to "exp" of new tokens (default one hour).
  void SetTokenLifetime(std::int64_t seconds);
  /// The server's clock in Unix seconds (default: the system clock).
  void SetClock(std::function<std::int64_t()> now);
  /// Answers the next `count` requests (to `path`, or to any path but the login when empty) with
  /// 401, whatever their token.
  void UnauthorizeNext(int count, std::string path = "");
  /// Answers every request to `path` with this HTTP status and an error envelope (0 removes it).
  void SetStatus(const std::string& path, int status);
  /// Answers every request to `path` with HTTP 200 and an envelope whose "isSuccess" is false
  /// (an empty code removes it).
  void SetRefusal(const std::string& path, std::string code, std::string message);
  /// Applies a JSON merge patch to the envelope of every answer to `path`: {"data": null} drops
  /// "data", {"data": {"exp": "12x"}} changes one member (a null patch removes it).
  void SetAnswerPatch(const std::string& path, engine::Json patch);
  /// Keeps requests to `path` waiting until Release() or Stop() (for time-outs).
  void HoldPath(const std::string& path);
  /// Lets held requests go on (they are then answered normally).
  void Release();
  /// The reward poll confirms on its n-th attempt after each placement report (1 = first).
  void SetRewardConfirmPoll(int n);
  /// Seconds written into "adsCountdown" for the key of a confirmed reward or an interstitial.
  void SetAdCooldownSeconds(int seconds);
  /// The "adsCountdown" table of accounts created from now on.
  void SetInitialCooldowns(engine::Json adsCountdown);
  /// The "gameConfig" of every profile answer.
  void SetGameConfig(engine::Json gameConfig);
  /// Money and coins granted by a confirmed reward (money only for the shop placement, 1).
  void SetRewardAmounts(int coin, int money);
  /// Runs the next `count` requests to `path` as usual (the change is applied) and then answers
  /// with `status` instead: 401 as a server that applied before it refused, 3xx (with a Location
  /// back to the same path) as one that applied and then redirected.
  void ApplyThenAnswer(const std::string& path, int status, int count);
  /// Answers requests to `path` with HTTP 200 and this body as it is (text that is not JSON, say).
  void SetRawAnswer(const std::string& path, std::string body);
  /// Answers requests to `path` with a chunked body that never ends.
  void SetEndlessBody(const std::string& path);
  /// Replaces the "accessToken" of login answers by this value; a discarded value removes the
  /// member, nothing restores the real token.
  void SetLoginAccessToken(std::optional<engine::Json> token);

  /// The "items" of the shop list answer (default: two gem packs in the shop's record shape).
  void SetShopItems(engine::Json items);
  /// The statuses of the next purchase verifications, in order ("PENDING", "FAILED", ...); a
  /// verification past the script answers "COMPLETED".
  void ScriptVerify(std::vector<std::string> statuses);
  /// How many verifications of this purchase token were answered "COMPLETED".
  [[nodiscard]] int CompletedVerifications(const std::string& purchaseToken);

  /// Creates or replaces the account of a device in a package.
  void PutAccount(const ZunboTestAccount& account);

  // --- inspection ---
  /// Every request so far, in arrival order.
  [[nodiscard]] std::vector<RecordedRequest> Requests();
  /// The requests whose path equals `path` (and whose method equals `method` when given).
  [[nodiscard]] std::vector<RecordedRequest> RequestsTo(const std::string& path, const std::string& method = "");
  [[nodiscard]] int Count(const std::string& path, const std::string& method = "");
  /// The account of the device, when it ever logged in.
  [[nodiscard]] std::optional<ZunboTestAccount> Account(const std::string& deviceId);
  /// Every account, in creation order.
  [[nodiscard]] std::vector<ZunboTestAccount> Accounts();
  /// A token for the account with the given expiry (Unix seconds), signed with the server's key.
  [[nodiscard]] std::string IssueToken(const std::string& accountId, std::int64_t exp) const;

 private:
  struct Reply {
    int status = 200;
    engine::Json body;
  };
  using Handler = std::function<Reply(const engine::Json& body, ZunboTestAccount* account)>;

  void Route(httplib::Server& server, const std::string& method, const std::string& path, bool needs_auth,
             Handler handler);
  void Serve(const httplib::Request& request, httplib::Response& response, const std::string& path, bool needs_auth,
             const Handler& handler);
  /// The account named by a valid, unexpired token of the request, or null.
  ZunboTestAccount* Authenticate(const httplib::Request& request);
  std::int64_t Now() const;
  engine::Json Profile(const ZunboTestAccount& account) const;
  ZunboTestAccount& FindOrCreate(const std::string& package, const std::string& device);
  void InstallRoutes(httplib::Server& server);

  std::string secret_;
  LoopbackHttpServer http_;
  mutable std::mutex mutex_;  // guards everything below; handlers run on server threads
  std::function<std::int64_t()> clock_;
  std::int64_t token_lifetime_ = 3600;
  int unauthorize_count_ = 0;
  std::string unauthorize_path_;
  std::map<std::string, int> status_overrides_;
  std::set<std::string> held_paths_;
  std::map<std::string, std::pair<std::string, std::string>> refusals_;
  std::map<std::string, engine::Json> answer_patches_;
  std::map<std::string, std::pair<int, int>> apply_then_answer_;  // path -> (status, count)
  std::set<std::string> endless_paths_;
  std::map<std::string, std::string> raw_answers_;
  std::optional<engine::Json> login_access_token_;
  std::map<std::string, Reply> applied_keys_;  // path + Idempotency-Key -> the answer given
  int reward_confirm_poll_ = 1;
  int ad_cooldown_seconds_ = 300;
  int reward_coin_ = 100;
  int reward_money_ = 5;
  engine::Json initial_cooldowns_ = engine::Json::object();
  engine::Json game_config_ = engine::Json::object();
  std::vector<ZunboTestAccount> accounts_;
  int next_account_ = 1;
  engine::Json shop_items_;
  std::vector<std::string> verify_script_;
  std::map<std::string, int> completed_verifications_;
};

}  // namespace support
