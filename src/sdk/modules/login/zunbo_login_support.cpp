/*
 * Signs the player in and reloads the profile, keeping the result in one process-wide LoginState
 * behind the static methods. LoginUser posts the identity, checks the answer, then stores the
 * token, loads the profile, raises the logged-in flag and runs ZunboSupport::Init, in that order.
 * LoadUser repeats the profile part with the token a login stored. A login that ends without
 * usable server data still leaves a profile, built from the local save if none exists; a failed
 * LoadUser creates none.
 */
#include "sdk/modules/login/zunbo_login_support.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "sdk/modules/config/app_identity.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/identity/advertise_id_manager.h"
#include "sdk/modules/login/jwt_utility.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/profile/zunbo_user_server_sync.h"
#include "sdk/modules/zunbo_support.h"
#include "sdk/networld/json_response.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

struct LoginState {
  bool isLoggeds = false;
  std::unique_ptr<ZunboUser> user;
  ZunboLoginSupport::AdsIdProvider adsIdProvider;
  std::unique_ptr<engine::CancellationTokenSource> session = std::make_unique<engine::CancellationTokenSource>();
};

// The function-local static is built on first call, so callers don't depend on the initialisation
// order of globals in other files.
LoginState& State() {
  static LoginState state;
  return state;
}

/// Loads server data into the profile, creating it on first use.
void LoadProfile(const Json& data) {
  // The hooks must be in place before the profile is built, because the constructor taking server
  // data calls saveAll and skips it while unset.
  InstallZunboUserServerSync();
  auto& state = State();
  // An existing profile is reloaded in place, so pointers handed out by User() and listeners
  // registered on its delegates stay valid.
  if (state.user) state.user->LoadUser(data);
  else state.user = std::make_unique<ZunboUser>(data);
}

/// The envelope of a successful transfer, or a failed record saying why there is none.
std::optional<Json> Envelope(const WebRequest& record, ZunboResultRequest& failure) {
  Json envelope;
  failure = ZunboResultRequest::FromWebRequest(record, &envelope);
  // Json starts as null, so an envelope that was never filled in is rejected here along with
  // arrays and plain values.
  if (!envelope.is_object()) return std::nullopt;
  return envelope;
}

/// The platform's advertising id through the advertising-id component.
engine::Task<std::optional<std::string>> DefaultAdsIdProvider() {
  co_return co_await AdvertiseIdManager::Instance()->GetAdvertisingIdForAndroid();
}

constexpr const char* kNoUsableToken = "Login answer carries no usable access token";

/// "data"."accessToken" when it is a JWT whose payload carries an expiry; nothing otherwise
/// (missing, empty, not a string, not three parts, payload not JSON or without "exp").
std::optional<std::string> UsableAccessToken(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find("accessToken");
  if (it == data.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
  const std::string& token = it->get_ref<const std::string&>();
  // Two dots mean three parts: "a.b.c" passes, "a.b" has one dot and is turned down.
  if (std::count(token.begin(), token.end(), '.') != 2) return std::nullopt;
  // Called only to see whether it throws. The answer is discarded, so a readable but already
  // expired token is accepted here and turned down by the next LoadUser.
  try {
    (void)JwtUtility::IsTokenExpired(token);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return token;
}

// A missing "data" member comes back as a null Json, the same as an explicit null.
Json DataOf(const Json& envelope) {
  const auto it = envelope.find("data");
  return it != envelope.end() ? *it : Json();
}

/// The failed result for a "successful" answer whose profile cannot be read whole; nothing when
/// it can. Such an answer changes nothing: no token, no profile values, no upload.
std::optional<ZunboResultRequest> RefuseUnreadableProfile(const Json& data) {
  const auto error = ZunboUser::ServerDataError(data);
  if (!error) return std::nullopt;
  const std::string text = "The profile in the answer cannot be read: " + *error;
  engine::Log::Error(text);
  return ZunboResultRequest::CreateResultFail(text);
}

}  // namespace

bool ZunboLoginSupport::IsLoggeds() { return State().isLoggeds; }

ZunboUser* ZunboLoginSupport::User() { return State().user.get(); }

// Does nothing to a profile that already exists, so a failed repeat login keeps the values loaded
// earlier.
void ZunboLoginSupport::EnsureLocalProfile() {
  InstallZunboUserServerSync();
  if (!State().user) State().user = std::make_unique<ZunboUser>();
}

engine::Task<ZunboResultRequest> ZunboLoginSupport::LoginAsync() {
  ZunboResultRequest result = co_await LoginUser();
  // Logged after LoginUser has finished, which on success includes the wait for
  // ZunboSupport::Init.
  ZunboSupport::Analytics().LogEvent("Login", result.isSuccess ? "Login Success" : "Login Fail", 1);
  co_return result;
}

engine::Task<ZunboResultRequest> ZunboLoginSupport::LoginUser() {
  const std::optional<std::string> adsId = co_await GetAdsID();
  const ZunboConfig& config = ZunboConfig::Instance();
  adMode = config.AdMode;

  Json body = Json::object();
  // Without an advertising id the member is still sent, as JSON null.
  body["adsId"] = adsId ? Json(*adsId) : Json();
  body["gamePackageId"] = AppIdentity::PackageId();
  body["deviceId"] = AppIdentity::DeviceUniqueIdentifier();
  body["platform"] = 0;
  body["version"] = config.version;
  body["uidReward"] = UidReward;
  // Exactly one of the two flags goes out: "ironSource" for IronSource, "adMode" for any other
  // mode.
  if (adMode == zunbo::AdMode::IronSource) body["ironSource"] = true;
  else body["adMode"] = true;

  // A 401 from the login itself is a refusal: logging in again would only ask the same question.
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(
      Http::Login, "POST", body.dump(), Http::DefaultTimeout, ZunboHttpSupport::OnUnauthorized::Fail);
  auto& state = State();
  // This is the one failure branch that lowers isLoggeds; the others leave it as it was before the
  // attempt.
  if (record.IsTransportError()) {
    EnsureLocalProfile();
    state.isLoggeds = false;
    co_return ZunboResultRequest::CreateResultFail(record.error);
  }
  ZunboResultRequest result;
  const auto envelope = Envelope(record, result);
  if (!envelope) {
    // No usable answer: the game still needs a profile to play with.
    EnsureLocalProfile();
    co_return result;
  }
  if (JsonResponse::Succeeded(*envelope)) {
    const Json data = DataOf(*envelope);
    // The profile and token checks both come before the first state change, so a refused answer
    // can't leave a new token beside an old profile.
    if (auto refused = RefuseUnreadableProfile(data)) {
      EnsureLocalProfile();
      co_return *refused;
    }
    const std::optional<std::string> token = UsableAccessToken(data);
    if (!token) {
      // Accepting it would send every later request with a bearer the server never issued.
      engine::Log::Error(kNoUsableToken);
      EnsureLocalProfile();
      co_return ZunboResultRequest::CreateResultFail(kNoUsableToken);
    }
    // The token goes in before the profile is loaded, because building a first profile triggers
    // saveAll, whose upload belongs to this session.
    ZunboHttpSupport::SetToken(*token);
    LoadProfile(data.is_object() ? data : Json::object());
    state.isLoggeds = true;
    // Awaited last, when the token, profile and flag are already set, so initialisation can rely
    // on all three.
    co_await ZunboSupport::Init();
  } else {
    EnsureLocalProfile();
  }
  co_return result;
}

engine::Task<ZunboResultRequest> ZunboLoginSupport::LoadUser() {
  // The token is checked locally first, so a missing, unreadable or expired one ends the call
  // without a network request.
  const std::string token = ZunboHttpSupport::Token();
  if (token.empty()) co_return ZunboResultRequest::CreateResultFail(kNoToken);
  bool expired = false;
  try {
    expired = JwtUtility::IsTokenExpired(token);
  } catch (const std::exception& e) {
    co_return ZunboResultRequest::CreateResultFail(e.what());
  }
  if (expired) {
    // Once cleared, a second LoadUser reports kNoToken instead of kTokenExpired; NeedsLogin
    // accepts both.
    ZunboHttpSupport::SetToken("");
    co_return ZunboResultRequest::CreateResultFail(kTokenExpired);
  }
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::Info, "GET", "", Http::DefaultTimeout);
  ZunboResultRequest result;
  const auto envelope = Envelope(record, result);
  if (!envelope) co_return result;
  if (JsonResponse::Succeeded(*envelope)) {
    const Json data = DataOf(*envelope);
    // Returns with the current profile, token and isLoggeds untouched.
    if (auto refused = RefuseUnreadableProfile(data)) co_return *refused;
    LoadProfile(data.is_object() ? data : Json::object());
    State().isLoggeds = true;
  }
  co_return result;
}

// Other failures, such as a transport error or an unreadable profile, give false, since the token
// may still be good.
bool ZunboLoginSupport::NeedsLogin(const ZunboResultRequest& reload) {
  return !reload.isSuccess && (reload.code == kNoToken || reload.code == kTokenExpired);
}

// A provider that is set replaces the platform source entirely: when it yields nothing, the
// platform is not asked.
engine::Task<std::optional<std::string>> ZunboLoginSupport::GetAdsID() {
  if (const auto& provider = State().adsIdProvider) co_return co_await provider();
  co_return co_await DefaultAdsIdProvider();
}

engine::Task<ZunboResultRequest> ZunboLoginSupport::LinkUserApp() {
  // The nested braces form a one-member object, so a UidReward of "abc" is sent as {"uid":"abc"}.
  const Json body = {{"uid", UidReward}};
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::linkUserApp, "POST", body.dump(),
                                                                   Http::DefaultTimeout);
  co_return ZunboResultRequest::FromWebRequest(record);
}

// Passing an empty function brings back the platform source, because GetAdsID tests the stored one
// before calling it.
void ZunboLoginSupport::SetAdsIdProvider(AdsIdProvider provider) { State().adsIdProvider = std::move(provider); }

// Belongs to the current session only: a token taken before a reset stays cancelled, so work
// started afterwards has to fetch a new one.
engine::CancellationToken ZunboLoginSupport::SessionToken() { return State().session->Token(); }

void ZunboLoginSupport::ResetForTests() {
  auto& state = State();
  // Cancelled before the profile is destroyed, so that delayed work holding this token is told to
  // stop while the profile still exists. The fresh source then serves the next session.
  state.session->Cancel();
  state.session = std::make_unique<engine::CancellationTokenSource>();
  state.user.reset();
  ForgetZunboUserUploads();
  state.isLoggeds = false;
  state.adsIdProvider = nullptr;
  adMode = zunbo::AdMode::IronSource;
  UidReward.clear();
  ZunboHttpSupport::SetToken("");
}

}  // namespace zunbo
