/*
 * Registers the ad endpoints, which fall into two groups: rewards with their cooldowns, and
 * tracking reports. A rewarded video is announced through type-ads, which stores a pending reward,
 * and the client then polls the reward endpoint until the store reports it confirmed.
 * Interstitials skip that path and only set a cooldown. The writing handlers give the store the
 * request's once key and a callback that builds the answer. All the routes need a token, so
 * `request.account` is set in the handlers.
 */
#include "devserver/http/ad_routes.h"

#include "devserver/http/api_envelope.h"
#include "devserver/http/profile_json.h"
#include "devserver/http/reward_rules.h"

namespace devserver {
namespace {

using engine::Json;

/// A cooldown key: "<type>_<package>", a short text.
std::optional<std::string> CooldownKey(const Json& body) {
  // Bounded at 256 bytes, below the usual 512. An empty text is turned into nullopt, so callers
  // have one test for absent, malformed, too long and empty.
  auto key = ApiEnvelope::TextMember(body, "typeAdsCountdown", 256);
  if (key && key->empty()) return std::nullopt;
  return key;
}

// Adds the announce, poll, interstitial and claim routes. Their handlers refer to `context`, which
// must outlive the table; the claim handler needs nothing from it.
void InstallRewards(RouteTable& table, DevServerContext& context) {
  table.Add("PUT", "/api/v1/user/type-ads", true, [&context](const ApiRequest& request) {
    const auto position = ApiEnvelope::IntMember(request.body, "typeAds");
    if (!position || *position < 0 || *position > RewardRules::FirstIntersitial) {
      return ApiEnvelope::BadRequest("typeAds is required (a reward position from 0 to 3)");
    }
    std::string key;
    // The key is optional here, and an absent one stays an empty text. One that is present but
    // unusable is refused rather than ignored.
    if (request.body.contains("typeAdsCountdown")) {
      const auto given = CooldownKey(request.body);
      if (!given) return ApiEnvelope::BadRequest("typeAdsCountdown needs a cooldown key of at most 256 bytes");
      key = *given;
    }
    const PendingReward reward = RewardRules::ForPlacement(*position, key, request.now, context.rewardDelay,
                                                           context.gameConfig);
    return context.store.AnnounceReward(request.account->id, reward, request.once,
                                        [](bool) { return ApiEnvelope::Updated(Json::object()); });
  });
  table.Add("GET", "/api/v1/user/reward", true, [&context](const ApiRequest& request) {
    const RewardPoll poll = context.store.PollReward(request.account->id, request.now);
    // Not found and pending are normal results of polling, so both go out with HTTP 200 and
    // "statusCode" 200; only "isSuccess" and the code tell the client that nothing was paid.
    switch (poll.state) {
      case RewardPoll::State::NotFound:
        return ApiEnvelope::Answer(nullptr, "REWARD_NOT_FOUND", "No reward pending.", false);
      case RewardPoll::State::Pending:
        return ApiEnvelope::Answer(nullptr, "REWARD_PENDING", "Reward not confirmed yet.", false);
      case RewardPoll::State::Confirmed: break;
    }
    // The id in the answer is made up from the account and the second of the poll: account "a7"
    // polled at 1000 gives "reward-a7-1000".
    const std::string& id = request.account->id;
    return ApiEnvelope::Got(Json{{"amount", poll.paidGems},
                                 {"isSuccess", true},
                                 {"user", id},
                                 {"id", "reward-" + id + "-" + std::to_string(request.now)},
                                 {"adsCountdown", ProfileJson::Countdown(poll.cooldowns, request.now)}});
  });
  table.Add("PUT", "/api/v1/user/interstitial", true, [&context](const ApiRequest& request) {
    const auto key = CooldownKey(request.body);
    if (!key) return ApiEnvelope::BadRequest("typeAdsCountdown is required (a cooldown key of at most 256 bytes)");
    // Copied out so that the callback holds its own value. The row's end and the countdown in the
    // answer then start from the same second.
    const std::int64_t now = request.now;
    return context.store.ReportInterstitial(
        request.account->id, {*key, now + RewardRules::kInterstitialCooldown}, request.once,
        [now](const std::vector<CooldownRow>& rows) {
          return ApiEnvelope::Updated(Json{{"adsCountdown", ProfileJson::Countdown(rows, now)}});
        });
  });
  // Confirmations pay at the poll, so no reward is left to claim by id.
  table.Add("POST", "/api/v1/user/reward/received", true, [](const ApiRequest& request) {
    const auto id = ApiEnvelope::TextMember(request.body, "rewardId");
    if (!id || id->empty()) return ApiEnvelope::BadRequest("rewardId is required");
    // The 404 is the envelope's "statusCode"; the HTTP status stays at its default of 200.
    return ApiEnvelope::Answer(nullptr, "REWARD_NOT_FOUND", "No reward of this id to claim.", false, 404);
  });
}

// Adds the routes that only store a report: three ad events by POST and two offerwall clicks by
// PUT. The last part of the path becomes the name of the report.
void InstallTracking(RouteTable& table, DevServerContext& context) {
  for (const char* kind : {"cl-tr", "cl-tr-show-ads", "cl-tr-complete-ads"}) {
    // The handler captures this string by value, since it runs long after the loop variable is
    // gone.
    const std::string name = kind;
    table.Add("POST", "/api/v1/user/ads/" + name, true, [&context, name](const ApiRequest& request) {
      const auto adsType = ApiEnvelope::TextMember(request.body, "adsType", 64);
      if (!adsType || adsType->empty()) return ApiEnvelope::BadRequest("adsType is required");
      TrackingReport report{name, *adsType, "", "", "", "", request.now};
      // Pairs each JSON member with the field of `report` it fills, through a pointer. The names
      // differ in places, such as "adsID" for adsId. An absent member leaves its field empty,
      // while a present one that is no text, null included, ends the request with 400 before
      // anything is stored.
      for (auto [member, field] : {std::pair{"userId", &report.userId}, std::pair{"adsID", &report.adsId},
                                   std::pair{"gamePackage", &report.gamePackage}, std::pair{"uuid", &report.uuid}}) {
        if (!request.body.contains(member)) continue;
        const auto text = ApiEnvelope::TextMember(request.body, member);
        if (!text) return ApiEnvelope::BadRequest(std::string(member) + " needs a text of at most 512 bytes");
        *field = *text;
      }
      return context.store.RecordTracking(request.account->id, report, request.once, [](bool) {
        return ApiEnvelope::Updated(Json{{"close", 0}});
      });
    });
  }
  for (const char* kind : {"tapjoy-click", "fyber-click"}) {
    const std::string name = kind;
    table.Add("PUT", "/api/v1/user/" + name, true, [&context, name](const ApiRequest& request) {
      // Reads nothing from the body: user and package come from the account behind the token.
      const TrackingReport report{name, "", request.account->id, "", request.account->gamePackageId, "", request.now};
      return context.store.RecordTracking(request.account->id, report, request.once,
                                          [](bool) { return ApiEnvelope::Updated(Json::object()); });
    });
  }
}

}  // namespace

void AdRoutes::Install(RouteTable& table, DevServerContext& context) {
  InstallRewards(table, context);
  InstallTracking(table, context);
}

}  // namespace devserver
