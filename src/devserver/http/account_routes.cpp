/*
 * Registers the endpoints that create or read an account: login, profile read and linking a uid.
 * Login runs without a token, checks the body's texts, lets the store find or create the account,
 * and answers with a new token merged with the profile. The other two run with a token, so they
 * work on the account the server has already resolved.
 */
#include "devserver/http/account_routes.h"

#include "devserver/http/api_envelope.h"
#include "devserver/http/profile_json.h"

namespace devserver {

using engine::Json;

// The handlers keep a reference to `context`, so it must outlive the table they are added to.
void AccountRoutes::Install(RouteTable& table, DevServerContext& context) {
  table.Add("POST", "/api/v1/user/login", false, [&context](const ApiRequest& request) {
    const auto package = ApiEnvelope::TextMember(request.body, "gamePackageId");
    const auto device = ApiEnvelope::TextMember(request.body, "deviceId");
    if (!package || !device || package->empty() || device->empty()) {
      return ApiEnvelope::BadRequest("gamePackageId and deviceId are required (texts of at most 512 bytes)");
    }
    // The optional inputs start out unset and are filled only from members that pass their checks.
    LoginInput input{*package, *device, std::nullopt, "", request.now};
    // An explicit null counts as absent here. For uidReward below it does not: a null there is no
    // text and is answered with 400.
    if (const auto ads = request.body.find("adsId"); ads != request.body.end() && !ads->is_null()) {
      const auto adsId = ApiEnvelope::TextMember(request.body, "adsId");
      if (!adsId) return ApiEnvelope::BadRequest("adsId needs a text of at most 512 bytes");
      input.adsId = *adsId;
    }
    if (request.body.contains("uidReward")) {
      const auto uid = ApiEnvelope::TextMember(request.body, "uidReward");
      if (!uid) return ApiEnvelope::BadRequest("uidReward needs a text of at most 512 bytes");
      input.uidReward = *uid;
    }
    const AccountRecord account = context.store.Login(input);
    Json data = Json::object();
    // Token and expiry are derived from the same `request.now`, so the time told to the client
    // belongs to this token.
    data["accessToken"] = context.tokens.Issue(account.id, request.now);
    data["timeExpired"] = ProfileJson::IsoTime(context.tokens.ExpiryFor(request.now));
    // update() overwrites equal names, so a profile member called "accessToken" or "timeExpired"
    // would replace the one set above.
    data.update(ProfileJson::Profile(account, context.store.Cooldowns(account.id), request.now, context.gameConfig));
    return ApiEnvelope::Answer(std::move(data), "LOGIN_SUCCESS", "Login success ");
  });
  table.Add("GET", "/api/v1/user/info", true, [&context](const ApiRequest& request) {
    // Dereferenced without a check because the route is added with `true`: the server answers 401
    // before the handler when there is no account.
    const AccountRecord& account = *request.account;
    return ApiEnvelope::Got(
        ProfileJson::Profile(account, context.store.Cooldowns(account.id), request.now, context.gameConfig));
  });
  table.Add("POST", "/api/v1/user/link-user-app", true, [&context](const ApiRequest& request) {
    const auto uid = ApiEnvelope::TextMember(request.body, "uid");
    if (!uid || uid->empty()) return ApiEnvelope::BadRequest("uid is required (a text of at most 512 bytes)");
    // The callback ignores its flag, so the client gets the same answer for either value.
    return context.store.LinkUid(request.account->id, *uid, request.once,
                                 [](bool) { return ApiEnvelope::Updated(Json::object()); });
  });
}

}  // namespace devserver
