/*
 * Answers the client's server requests on the device, from the local save instead of a network.
 * GetFakeUrl takes a path and a JSON body, Apply finds the handler for the path, and the handler
 * works on DataSave and returns a JsonResponse as text. Apply leaves the handler's changes pending
 * and GetFakeUrl writes them once, replacing the answer by a failure when that write fails.
 * Outside the save, the single instance remembers its token, the ad placement announced by
 * TypeAds, which the next GetRewar uses up, and the gems an offerwall click pays.
 */
#include "sdk/modules/server/fake_server.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/checked_math.h"
#include "engine/base/log.h"
#include "sdk/modules/ads/ad_interstitial_type.h"
#include "sdk/modules/ads/ad_reward_type.h"
#include "sdk/modules/ads/reward_ads_position.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/data.h"
#include "sdk/networld/json_response.h"
#include "sdk/networld/zunbo_constants.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

// The names from here to kPaidPurchases are keys of the local save. A renamed key no longer finds
// what was stored under the old one, so its value reads as 0 or empty.
constexpr const char* kCoin = "__coin";
constexpr const char* kMoney = "__money";
constexpr const char* kExp = "__exp";
constexpr const char* kLevel = "__levelMapCurrent";
constexpr const char* kHighRecord = "__highRecord";
constexpr const char* kGameData = "__gameData";
constexpr const char* kWin = "__win";
constexpr const char* kLose = "__lose";
constexpr const char* kFirstRewardAd = "__firstRewardAd";
constexpr const char* kPaidPurchases = "__paidPurchases";
constexpr const char* kFixedTime = "2024-01-01T00:00:00.000Z";
// The server's secret is not ours to know; the offline token only has to be well formed.
constexpr const char* kOfflineSecret = "zunbo-offline-server";

// An empty, malformed or non-object body becomes an empty object, so the handlers see absent
// members instead of a parse error.
Json Body(const std::string& json) {
  if (json.empty()) return Json::object();
  Json parsed = Json::parse(json, nullptr, false);
  return parsed.is_object() ? parsed : Json::object();
}

/// A whole-number member of a request body; 0 when absent. A number that is no int is refused.
int IntOf(const Json& body, const char* member) {
  const auto it = body.find(member);
  // A member of another type, such as the text "5", counts as absent and gives 0; only a number
  // outside the int range or with a fraction reaches the throw below.
  if (it == body.end() || !it->is_number()) return 0;
  const auto value = JsonValueReader::ToInt(*it);
  // Nothing in Apply or GetFakeUrl catches this exception, so it reaches their caller. The
  // handlers read their numbers before they store anything, which keeps a refused number from
  // leaving half a change behind.
  if (!value)
    throw std::out_of_range(std::string("\"") + member + "\" is not a whole number in the int range: " + it->dump());
  return *value;
}

/// The cooldown table of a profile answer: every cooldown type of the client, keyed by type + "_" +
/// package, at 0 seconds (nothing cools down offline).
Json Cooldowns(const std::string& package) {
  Json table = Json::object();
  for (const char* type :
       {AdRewardType::shopGemRewardCD, AdRewardType::doubleRewardCD, AdRewardType::levelUpCD,
        AdRewardType::unlockSkinCD, AdRewardType::shopCoinRewardCD, AdRewardType::gameplayCD,
        AdRewardType::adRewardPopUpCD, AdInterstitialType::backToMainCD, AdInterstitialType::retryCD}) {
    table[std::string(type) + "_" + package] = 0;
  }
  return table;
}

/// The offline account's game configuration: ZunboConfig's text as an object (empty when unset or
/// not an object, which is logged).
Json OfflineGameConfig() {
  // Read and parsed at each call, so a changed configuration counts from the next request on.
  const std::string& config = ZunboConfig::Instance().gameConfig;
  if (config.empty()) return Json::object();
  Json parsed = Json::parse(config, nullptr, false);
  if (parsed.is_object()) return parsed;
  engine::Log::Error("FakeServer: gameConfig is not a JSON object");
  return Json::object();
}

/// A gem amount of the game configuration: 0 when absent; a value that is no whole number from 0
/// to kMaxRewardGems is logged and pays nothing.
int RewardGems(const Json& config, const char* key) {
  constexpr int kMaxRewardGems = 1000000;
  const auto it = config.find(key);
  if (it == config.end()) return 0;
  // Unlike IntOf, a value of the wrong type does not throw here: it becomes nullopt and shares the
  // logged path. 1000000 is still paid, while 1000001, -1 and the text "50" all give 0.
  const auto value = it->is_number() ? JsonValueReader::ToInt(*it) : std::nullopt;
  if (!value || *value < 0 || *value > kMaxRewardGems) {
    engine::Log::Error(std::string("FakeServer: \"") + key + "\" " + it->dump() + " is no gem amount from 0 to " +
                       std::to_string(kMaxRewardGems) + "; the video pays nothing");
    return 0;
  }
  return *value;
}

// A member that is not a string reads as empty text, the same as an absent one.
std::string StringOf(const Json& body, const char* member) {
  const auto it = body.find(member);
  return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string Answer(Json data, const char* code = ResultCode::UpdateSuccess,
                   const char* message = ResultCode::UpdateSuccessMessage) {
  return Json(JsonResponse::Ok(std::move(data), code, message)).dump();
}

// A refusal has the shape of a normal answer with false and 400 in it. The money and counter
// handlers pass the unchanged stored value as its data, so the client learns what still holds.
std::string Refusal(Json data, const char* code, const char* message) {
  JsonResponse response{std::move(data), false, 400, Success{code, message}};
  return Json(response).dump();
}

}  // namespace

FakeServer& FakeServer::Instance() {
  static FakeServer instance;
  return instance;
}

const std::string& FakeServer::Token() {
  // Built on first use and kept; the claims are constants. The "iat" value is the moment of
  // kFixedTime in Unix seconds.
  if (token_.empty()) {
    token_ = JwtUtility::EncodeJwt(Json{{"sub", kUserId}, {"iat", 1704067200LL}, {"exp", kTokenExpiry}},
                                   kOfflineSecret);
  }
  return token_;
}

std::string FakeServer::GetFakeUrl(const std::string& url, const std::string& json) {
  // One write of the database per request; an answer never claims a change the disk did not keep.
  DataSave::Batch batch;
  // An unknown path gives an empty answer, which is returned as it is after a commit with nothing
  // of its own to write.
  std::string answer = Apply(url, json);
  // Commit writes only when this batch is the outermost. Under a batch held by the caller it just
  // closes, and the write and its result belong to that outer batch.
  if (auto written = batch.Commit(); !written.ok()) return SaveFailed(written.error());
  return answer;
}

std::string FakeServer::SaveFailed(const std::string& error) {
  JsonResponse failure{Json::object(), false, 500, Success{"SAVE_FAILED", error}};
  return Json(failure).dump();
}

std::string FakeServer::Apply(const std::string& url, const std::string& json) {
  using Handler = std::function<std::string(FakeServer&, const std::string&)>;
  // Built once for the process, so the handlers take the server as an argument instead of
  // capturing one.
  static const std::map<std::string, Handler> routes = {
      {Http::Login, [](FakeServer& s, const std::string& j) { return s.Login(j); }},
      {Http::Info, [](FakeServer& s, const std::string&) { return s.UserInfo(); }},
      {"/api/v1/user/coin", [](FakeServer& s, const std::string& j) { return s.AddCoin(j); }},
      {"/api/v1/user/exp", [](FakeServer& s, const std::string& j) { return s.AddExp(j); }},
      {"/api/v1/user/level-map-current", [](FakeServer& s, const std::string& j) { return s.SetLevelCurMap(j); }},
      {"/api/v1/user/high-record", [](FakeServer& s, const std::string& j) { return s.SetHighRecord(j); }},
      {Http::Money, [](FakeServer& s, const std::string& j) { return s.AddMoney(j); }},
      {Http::WinLose, [](FakeServer& s, const std::string& j) { return s.SetWinLose(j); }},
      {Http::SaveData, [](FakeServer& s, const std::string& j) { return s.SetData(j); }},
      {Http::User, [](FakeServer& s, const std::string& j) { return s.SetAll(j); }},
      {Http::Reward, [](FakeServer& s, const std::string&) { return s.GetRewar(); }},
      {Http::Received, [](FakeServer& s, const std::string&) { return s.Received(); }},
      {Http::Interstitial, [](FakeServer& s, const std::string& j) { return s.Interstitial(j); }},
      {Http::IAPGetShop, [](FakeServer& s, const std::string&) { return s.ShopList(); }},
      {Http::IAPVerify, [](FakeServer& s, const std::string& j) { return s.Verify(j); }},
      {Http::typeAds, [](FakeServer& s, const std::string& j) { return s.TypeAds(j); }},
      {Http::linkUserApp, [](FakeServer& s, const std::string&) { return s.Acknowledge(); }},
      {Http::tapjoyClick, [](FakeServer& s, const std::string&) { return s.OfferwallClick(); }},
      {Http::fyberClick, [](FakeServer& s, const std::string&) { return s.OfferwallClick(); }},
      {Http::adTrackingClick, [](FakeServer& s, const std::string&) { return s.Acknowledge(); }},
      {Http::adTrackingShow, [](FakeServer& s, const std::string&) { return s.Acknowledge(); }},
      {Http::adTrackingComplete, [](FakeServer& s, const std::string&) { return s.Acknowledge(); }},
  };
  // The match is exact: a path with a query string or a host in front finds no route.
  const auto route = routes.find(url);
  if (route == routes.end()) return "";
  DataSave::Batch batch;  // the handler's changes stay pending for the caller's write
  std::string answer = route->second(*this, json);
  // The handlers ignore what SetInt and SetString return. A value the save refused comes to light
  // here and turns their success answer into a failure.
  if (auto refused = batch.Defer(); !refused.ok()) return SaveFailed(refused.error());
  return answer;
}

// Builds the whole account from the save and the configuration and stores nothing. UserInfo uses
// it too, so both requests answer with the same members.
std::string FakeServer::Login(const std::string& json) {
  const Json request = Body(json);
  Data data;
  data.accessToken = Token();
  data.timeExpired = "2100-01-01T00:00:00.000Z";
  data.gamePackageId = StringOf(request, "gamePackageId");
  data.deviceId = StringOf(request, "deviceId");
  data.adsId = request.contains("adsId") ? request["adsId"] : Json();
  data.platform = IntOf(request, "platform");
  data.gameId = 0;
  data.gameConfig = OfflineGameConfig();
  data.locked = false;
  data.coin = DataSave::GetInt(kCoin, 0);
  data.money = DataSave::GetInt(kMoney, 0);
  data.exp = DataSave::GetInt(kExp, 0);
  data.levelMapCurrent = DataSave::GetInt(kLevel, 0);
  data.win = DataSave::GetInt(kWin, 0);
  data.lose = DataSave::GetInt(kLose, 0);
  const auto& saved = DataSave::datas();
  // Looking in the map itself tells an absent entry from a stored empty one, which GetString would
  // not. When it is absent, gameData keeps its default.
  if (const auto it = saved.find(kGameData); it != saved.end()) data.gameData = it->second;
  data._id = kUserId;
  data.id = kUserId;
  data.createdAt = kFixedTime;
  data.lastLogin = kFixedTime;
  data.__v = 0;
  // From here on the record is plain JSON, so members can be added that are set on the object and
  // not through Data. Changes to data after this line would not reach the answer.
  Json out = data;
  // Kept beside the record's members so that the best record survives an offline restart.
  out["highRecord"] = DataSave::GetInt(kHighRecord, 0);
  // A real answer carries the cooldown table; without it every offline start would log its absence.
  out["adsCountdown"] = Cooldowns(data.gamePackageId.empty() ? AppIdentity::PackageId() : data.gamePackageId);
  // Keys only the simulated mediation service accepts: offline players watch simulated videos.
  out["ironSource"] = Json{{"appId", kSimulatedIronSourceAppKey}};
  // The same for the offerwalls: offline players visit the simulated ones.
  out["tapJoy"] = Json{{"key", kSimulatedTapjoyKey}, {"tOffer", ""}};
  out["fyber"] = Json{{"appId", kSimulatedFyberAppId}};
  // The newbie gift is offered as the configuration says, and stays taken once it was.
  const auto offered = data.gameConfig.find("firstRewardAdStatus");
  // Only a boolean true offers the gift; 1 or the text "true" leaves the "adMob" member out.
  if (offered != data.gameConfig.end() && offered->is_boolean() && offered->get<bool>())
    out["adMob"] = Json{{"firstRewardAdStatus", true}};
  out["firstRewardAd"] = DataSave::GetInt(kFirstRewardAd, 0) == 1;
  return Answer(std::move(out), ResultCode::LoginSuccess, ResultCode::LoginSuccessMessage);
}

// Runs Login with a request made up from the app's own identity, since this route ignores its
// body. The answer therefore carries the login code and message too.
std::string FakeServer::UserInfo() {
  const Json request = {{"adsId", kPlaceholderAdsId},
                        {"gamePackageId", AppIdentity::PackageId()},
                        {"deviceId", AppIdentity::DeviceUniqueIdentifier()},
                        {"platform", 0}};
  return Login(request.dump());
}

// The body holds a change, not a new total: with 10 stored, {"coin": 5} stores and answers 15. The
// level and the high record pass through here as well, so theirs are added too, whereas SetAll
// stores totals as they come. An absent member adds 0.
std::string FakeServer::AddTo(const char* key, const char* member, const std::string& json) {
  const int current = DataSave::GetInt(key, 0);
  const auto value = engine::CheckedMath::Add(current, IntOf(Body(json), member));
  if (!value) return Refusal(Json{{member, current}}, "OUT_OF_RANGE", "The value would leave the int range.");
  DataSave::SetInt(key, *value);
  return Answer(Json{{member, *value}});
}

std::string FakeServer::AddCoin(const std::string& json) { return AddTo(kCoin, "coin", json); }
std::string FakeServer::AddExp(const std::string& json) { return AddTo(kExp, "exp", json); }
std::string FakeServer::SetLevelCurMap(const std::string& json) { return AddTo(kLevel, "levelMapCurrent", json); }
std::string FakeServer::SetHighRecord(const std::string& json) { return AddTo(kHighRecord, "highRecord", json); }

std::string FakeServer::AddMoney(const std::string& json) {
  const int balance = DataSave::GetInt(kMoney, 0);
  // An empty body asks for the balance, and the data of this answer is the bare number, not an
  // object.
  if (json.empty()) return Answer(balance, ResultCode::GetSuccess, ResultCode::GetSuccessMessage);
  const auto sum = engine::CheckedMath::Add(balance, IntOf(Body(json), "money"));
  if (!sum) return Refusal(Json{{"money", balance}}, "OUT_OF_RANGE", "The value would leave the int range.");
  const int updated = *sum;
  // Spending is a negative amount. With a balance of 100, -30 leaves 70, -100 leaves 0 and is
  // still accepted, and -130 is refused with the balance of 100 in the answer.
  if (updated < 0) return Refusal(Json{{"money", balance}}, "NOT_ENOUGH_MONEY", "Not enough money.");
  DataSave::SetInt(kMoney, updated);
  return Answer(Json{{"money", updated}});
}

std::string FakeServer::SetWinLose(const std::string& json) {
  const Json body = Body(json);
  // Only a boolean true counts as a win. Any other body, even an empty one, adds to the losses.
  const bool win = body.contains("result") && body["result"].is_boolean() && body["result"].get<bool>();
  const char* key = win ? kWin : kLose;
  const int count = DataSave::GetInt(key, 0);
  const auto next = engine::CheckedMath::Add(count, 1);
  if (!next)
    return Refusal(Json{{win ? "win" : "lose", count}}, "OUT_OF_RANGE", "The value would leave the int range.");
  DataSave::SetInt(key, *next);
  return Answer(Json{{"win", DataSave::GetInt(kWin, 0)}, {"lose", DataSave::GetInt(kLose, 0)}});
}

std::string FakeServer::SetData(const std::string& json) {
  DataSave::SetString(kGameData, StringOf(Body(json), "gameData"));
  return Answer(Json::object());
}

// Stores totals, so a member the body leaves out is reset: {"coin": 7} sets exp, level and high
// record to 0 and the game data to empty text. Money is not part of it.
std::string FakeServer::SetAll(const std::string& json) {
  const Json body = Body(json);
  // Every value is read before any is stored, so a value that cannot be read changes nothing.
  const int coin = IntOf(body, "coin");
  const int exp = IntOf(body, "exp");
  const int level = IntOf(body, "levelMapCurrent");
  const int highRecord = IntOf(body, "highRecord");
  const std::string gameData = StringOf(body, "gameData");
  DataSave::Batch batch;  // the five values in one write
  DataSave::SetInt(kCoin, coin);
  DataSave::SetInt(kExp, exp);
  DataSave::SetInt(kLevel, level);
  DataSave::SetInt(kHighRecord, highRecord);
  DataSave::SetString(kGameData, gameData);
  // Reached through Apply, this batch is an inner one, so Commit only closes it and the write
  // stays with GetFakeUrl.
  if (auto written = batch.Commit(); !written.ok()) return SaveFailed(written.error());
  return Answer(Json::object());
}

std::string FakeServer::TypeAds(const std::string& json) {
  // A new announcement replaces one that no reward request has used yet.
  announcedPosition_ = IntOf(Body(json), "typeAds");
  return Answer(Json::object());
}

// The placement decides the pay: the shop pays its configured gems each time, the first
// interstitial placement only until kFirstRewardAd holds 1, and other placements nothing.
void FakeServer::PayReward(int position) {
  int gems = 0;
  bool firstReward = false;
  if (position == static_cast<int>(RewardAdsPosition::Shop)) {
    gems = RewardGems(OfflineGameConfig(), kShopRewardGemsKey);
  } else if (position == static_cast<int>(RewardAdsPosition::FirstIntersitial) &&
             DataSave::GetInt(kFirstRewardAd, 0) != 1) {
    gems = RewardGems(OfflineGameConfig(), kFirstRewardGemsKey);
    firstReward = true;
  }
  // A gift configured at 0 gems gets past this line, so it is still marked as taken; a shop video
  // at 0 gems stops here.
  if (gems == 0 && !firstReward) return;
  // The newbie gift counts as taken together with its payment, never without it.
  const auto sum = engine::CheckedMath::Add(DataSave::GetInt(kMoney, 0), gems);
  // Checked before either entry is stored, so on overflow the gift stays open and the balance
  // unchanged.
  if (!sum) {
    engine::Log::Error("FakeServer: the reward would leave the int range; nothing paid");
    return;
  }
  if (firstReward) DataSave::SetInt(kFirstRewardAd, 1);
  if (gems != 0) DataSave::SetInt(kMoney, *sum);
}

// TypeAds has to come first. The exchange hands its placement to PayReward and leaves -1, which is
// what a second request without a new announcement passes on.
std::string FakeServer::GetRewar() {
  // One confirmation pays once: the placement is used up by it.
  PayReward(std::exchange(announcedPosition_, -1));
  // The answer is fixed and does not tell what was paid; the new balance shows in the next login
  // or money answer.
  return Answer(Json{{"amount", 1}, {"isSuccess", true}, {"user", kUserId}, {"id", "5f0c3a9e2b1d4c6e8a7f9b02"}},
                ResultCode::GetSuccess, ResultCode::GetSuccessMessage);
}

// Constant figures that neither come from the save nor change it.
std::string FakeServer::Received() { return Answer(Json{{"coin", 1}, {"money", 701}}); }

std::string FakeServer::Interstitial(const std::string& json) {
  // No cooldown offline: the key the client reported is available again at once.
  Json countdown = Json::object();
  // The reported key comes back at 0 seconds; without one, the table in the answer is empty.
  if (const std::string key = StringOf(Body(json), "typeAdsCountdown"); !key.empty()) countdown[key] = 0;
  return Answer(Json{{"adsCountdown", countdown}});
}

// The one list behind both the shop answer and ProductGems, so the gems shown for a product are
// the gems Verify pays.
Json FakeServer::ShopItems() {
  // The id serves twice: unchanged as "packageId", which Verify compares with the bought product,
  // and with a prefix as the record's own id, as in "offline-gem_pack_small".
  const auto item = [](const char* id, const char* name, int gems, double price, int order) {
    return Json{{"reward", {{"coin", 0}, {"gem", gems}}},
                {"price", {{"amount", price}, {"currency", "USD"}}},
                {"sortOrder", order},
                {"isActive", true},
                {"_id", std::string("offline-") + id},
                {"gamePackageId", AppIdentity::PackageId()},
                {"packageId", id},
                {"name", name},
                {"platform", "android"},
                {"createdAt", kFixedTime},
                {"updatedAt", kFixedTime},
                {"id", std::string("offline-") + id}};
  };
  return Json::array(
      {item("gem_pack_small", "Pouch of gems", 100, 0.99, 1), item("gem_pack_large", "Chest of gems", 550, 4.99, 2)});
}

std::string FakeServer::ShopList() {
  return Answer(Json{{"items", ShopItems()}}, ResultCode::GetSuccess, ResultCode::GetSuccessMessage);
}

namespace {

/// The gems a product of the offline shop pays; nothing for a product it does not sell.
std::optional<int> ProductGems(const std::string& productId) {
  for (const Json& item : FakeServer::ShopItems())
    if (item["packageId"] == productId) return item["reward"]["gem"].get<int>();
  // No value means the product is unknown, which Verify treats differently from a product worth 0
  // gems.
  return std::nullopt;
}

/// The tokens of the purchases paid so far (one a line).
std::vector<std::string> PaidTokens() {
  std::vector<std::string> tokens;
  const std::string all = DataSave::GetString(kPaidPurchases, "");
  for (std::size_t pos = 0; pos < all.size();) {
    // Without a final line break find gives npos, and min cuts it to the end of the text. For
    // "a\nbc\n" the rounds take 0 to 1 and 2 to 4, then pos is 5 and the loop ends.
    const std::size_t end = std::min(all.find('\n', pos), all.size());
    // Skips empty lines, so an empty token is never listed.
    if (end > pos) tokens.push_back(all.substr(pos, end - pos));
    pos = end + 1;
  }
  return tokens;
}

}  // namespace

// Each check returns before anything is stored, and the product is looked up before the paid
// tokens, so an unsold product never enters that list.
std::string FakeServer::Verify(const std::string& json) {
  const Json body = Body(json);
  const std::string token = StringOf(body, "purchaseToken");
  // The line break separates the stored tokens. One inside a token would split it in two on
  // reading, and the purchase would not be recognised as paid.
  if (token.empty() || token.find('\n') != std::string::npos) return Answer(Json{{"status", "FAILED"}});
  const std::optional<int> gems = ProductGems(StringOf(body, "productId"));
  // Settled without pay: a product this shop does not sell (another store's, a test's).
  if (!gems) return Answer(Json{{"status", "COMPLETED"}});
  const std::vector<std::string> paid = PaidTokens();
  // A token pays once, also after a restart, because the list lives in the save.
  if (std::find(paid.begin(), paid.end(), token) != paid.end()) return Answer(Json{{"status", "FAILED"}});
  const auto sum = engine::CheckedMath::Add(DataSave::GetInt(kMoney, 0), *gems);
  // The token is not recorded here, so the same purchase can be verified again once the balance
  // has room.
  if (!sum) return Refusal(Json::object(), "OUT_OF_RANGE", "The value would leave the int range.");
  // The gems and the token that paid them are kept in the same write.
  DataSave::SetInt(kMoney, *sum);
  // Each token is stored with its own line break, so appending "b" to "a\n" gives "a\nb\n", the
  // form PaidTokens reads.
  DataSave::SetString(kPaidPurchases, DataSave::GetString(kPaidPurchases, "") + token + "\n");
  return Answer(Json{{"status", "COMPLETED"}});
}

bool FakeServer::SetOfferwallGems(int gems) {
  // A refused amount leaves the earlier one in force; 0 is accepted and makes clicks pay nothing.
  if (gems < 0 || gems > kMaxOfferwallGems) return false;
  offerwallGems_ = gems;
  return true;
}

// Each click pays the set amount again, as it is not used up like the announced placement. The
// method is const because only the save changes, not the server object.
std::string FakeServer::OfferwallClick() const {
  if (offerwallGems_ > 0) {
    const auto sum = engine::CheckedMath::Add(DataSave::GetInt(kMoney, 0), offerwallGems_);
    if (!sum) return Refusal(Json::object(), "OUT_OF_RANGE", "The value would leave the int range.");
    DataSave::SetInt(kMoney, *sum);
  }
  return Answer(Json::object());
}

// For requests that need a success answer but have no offline effect; nothing is recorded.
std::string FakeServer::Acknowledge() { return Answer(Json::object()); }

}  // namespace zunbo
