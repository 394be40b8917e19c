/*
 * Imitates the game's REST API on a loopback port, so client code can be driven through successes,
 * refusals and retries. InstallRoutes binds each API path to a small handler, and Serve wraps
 * those handlers: it records the request, waits if the path is held, picks a scripted or real
 * answer and writes it out. The setters change the state that Serve consults, and mutex_ covers
 * both sides because requests arrive on server threads. Serve holds mutex_ while a handler runs,
 * so handlers and the private helpers they call must not lock it again. Login has to come first
 * for most routes, since it creates the account and issues the token that Authenticate later maps
 * back to it.
 */
#include "support/zunbo_test_server.h"

#include <chrono>
#include <iomanip>
#include <sstream>

#include "engine/crypto/crypto.h"
#include "sdk/modules/login/jwt_utility.h"

namespace support {
namespace {

using engine::Json;

// The status here goes only into the body's "statusCode"; the HTTP status is chosen separately in
// Reply. That is how an answer can be HTTP 200 and still report failure. The code and message sit
// under "success" even when "isSuccess" is false.
Json Envelope(Json data, const std::string& code, const std::string& message, bool ok = true, int status = 200) {
  Json body = Json::object();
  body["data"] = std::move(data);
  body["isSuccess"] = ok;
  body["statusCode"] = status;
  body["success"] = Json{{"code", code}, {"message", message}};
  return body;
}

Json Updated(Json data) { return Envelope(std::move(data), "UPDATE_SUCCESS", "Update success."); }

// The nullptr becomes a JSON null, so "data" is present but null in error answers.
Json ErrorEnvelope(int status, const std::string& code, const std::string& message) {
  return Envelope(nullptr, code, message, false, status);
}

// Formats in UTC through gmtime_r, matching the literal Z, and the milliseconds are always 000: 0
// gives 1970-01-01T00:00:00.000Z.
std::string IsoTime(std::int64_t unix_seconds) {
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  std::ostringstream out;
  out << std::put_time(&tm, "%Y-%m-%dT%H:%M:%S.000Z");
  return out.str();
}

// Empty means absent or not an integer, which keeps a real 0 distinct from a missing member. Both
// "5" and 5.0 are rejected, because is_number_integer accepts neither strings nor floating-point
// values.
std::optional<int> IntMember(const Json& body, const char* name) {
  if (!body.is_object()) return std::nullopt;
  const auto it = body.find(name);
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}

// A missing member, a non-string and a body that is not an object all give "", so handlers can
// reject them together with one empty() test.
std::string StringMember(const Json& body, const char* name) {
  if (!body.is_object()) return "";
  const auto it = body.find(name);
  return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}

Json BadRequest(const std::string& what) { return ErrorEnvelope(400, "BAD_REQUEST", what); }

// Both "_id" and "id" derive from packageId, for example shop-gem_pack_small, so distinct package
// ids give distinct records.
Json ShopItem(const std::string& packageId, const std::string& name, int gem, double amount, int sortOrder) {
  return Json{{"reward", {{"coin", 0}, {"gem", gem}}},
              {"price", {{"amount", amount}, {"currency", "USD"}}},
              {"sortOrder", sortOrder},
              {"isActive", true},
              {"_id", "shop-" + packageId},
              {"gamePackageId", "com.zunbo.test"},
              {"packageId", packageId},
              {"name", name},
              {"platform", "android"},
              {"createdAt", "2024-01-01T00:00:00.000Z"},
              {"updatedAt", "2024-01-02T00:00:00.000Z"},
              {"id", "shop-" + packageId}};
}

}  // namespace

Json ZunboTestServer::DefaultShopItems() {
  return Json::array({ShopItem("gem_pack_small", "Small gem pack", 100, 0.99, 1),
                      ShopItem("gem_pack_large", "Large gem pack", 600, 4.99, 2)});
}

ZunboTestServer::ZunboTestServer(std::string secret) : secret_(std::move(secret)), shop_items_(DefaultShopItems()) {}

// Stopping here matters because http_ is declared before the mutex and the state, and members are
// destroyed in reverse order. Without it, that state would be gone while the HTTP server still
// existed.
ZunboTestServer::~ZunboTestServer() { Stop(); }

// The installed routes capture this, so the object must stay at the same address while serving;
// the deleted copy operations help to keep that true.
bool ZunboTestServer::Start() {
  return http_.Start([this](httplib::Server& server) { InstallRoutes(server); });
}

void ZunboTestServer::Stop() { http_.Stop(); }

std::string ZunboTestServer::BaseUrl() const { return http_.Url(""); }

// Affects tokens from later logins only; those already issued keep their "exp". A negative value
// makes a login hand out a token that has already expired.
void ZunboTestServer::SetTokenLifetime(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  token_lifetime_ = seconds;
}

// The function is called with mutex_ held, from Now, so it must not call back into a method of
// this object that locks. An empty function restores the system clock.
void ZunboTestServer::SetClock(std::function<std::int64_t()> now) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(now);
}

// A new call replaces both the remaining count and the path, so counts do not add up. A count of 0
// cancels what is left.
void ZunboTestServer::UnauthorizeNext(int count, std::string path) {
  std::lock_guard lock(mutex_);
  unauthorize_count_ = count;
  unauthorize_path_ = std::move(path);
}

void ZunboTestServer::SetStatus(const std::string& path, int status) {
  std::lock_guard lock(mutex_);
  if (status == 0) status_overrides_.erase(path);
  else status_overrides_[path] = status;
}

void ZunboTestServer::SetRefusal(const std::string& path, std::string code, std::string message) {
  std::lock_guard lock(mutex_);
  if (code.empty()) refusals_.erase(path);
  else refusals_[path] = {std::move(code), std::move(message)};
}

// Patches are stored whole, so a second call for the same path replaces the first instead of
// merging with it.
void ZunboTestServer::SetAnswerPatch(const std::string& path, Json patch) {
  std::lock_guard lock(mutex_);
  if (patch.is_null()) answer_patches_.erase(path);
  else answer_patches_[path] = std::move(patch);
}

void ZunboTestServer::HoldPath(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_paths_.insert(path);
}

// The held paths are cleared before the waiters are woken, so requests arriving afterwards are not
// held again. The inner scope drops mutex_ before http_ is released, since a woken request needs
// that mutex to continue in Serve.
void ZunboTestServer::Release() {
  {
    std::lock_guard lock(mutex_);
    held_paths_.clear();
  }
  http_.Release();
}

// Compared with the poll count after it is incremented, so 1 and anything lower confirm on the
// first poll.
void ZunboTestServer::SetRewardConfirmPoll(int n) {
  std::lock_guard lock(mutex_);
  reward_confirm_poll_ = n;
}

void ZunboTestServer::SetAdCooldownSeconds(int seconds) {
  std::lock_guard lock(mutex_);
  ad_cooldown_seconds_ = seconds;
}

void ZunboTestServer::SetInitialCooldowns(Json adsCountdown) {
  std::lock_guard lock(mutex_);
  initial_cooldowns_ = std::move(adsCountdown);
}

void ZunboTestServer::SetGameConfig(Json gameConfig) {
  std::lock_guard lock(mutex_);
  game_config_ = std::move(gameConfig);
}

void ZunboTestServer::SetRawAnswer(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  raw_answers_[path] = std::move(body);
}

void ZunboTestServer::SetRewardAmounts(int coin, int money) {
  std::lock_guard lock(mutex_);
  reward_coin_ = coin;
  reward_money_ = money;
}

// The count is used up only by requests that reach the handler; forced errors, failed
// authentication and replayed answers leave it alone.
void ZunboTestServer::ApplyThenAnswer(const std::string& path, int status, int count) {
  std::lock_guard lock(mutex_);
  apply_then_answer_[path] = {status, count};
}

void ZunboTestServer::SetEndlessBody(const std::string& path) {
  std::lock_guard lock(mutex_);
  endless_paths_.insert(path);
}

void ZunboTestServer::SetLoginAccessToken(std::optional<Json> token) {
  std::lock_guard lock(mutex_);
  login_access_token_ = std::move(token);
}

void ZunboTestServer::SetShopItems(Json items) {
  std::lock_guard lock(mutex_);
  shop_items_ = std::move(items);
}

// Replaces whatever remains of an earlier script. An empty list makes the following verifications
// complete at once.
void ZunboTestServer::ScriptVerify(std::vector<std::string> statuses) {
  std::lock_guard lock(mutex_);
  verify_script_ = std::move(statuses);
}

int ZunboTestServer::CompletedVerifications(const std::string& purchaseToken) {
  std::lock_guard lock(mutex_);
  const auto it = completed_verifications_.find(purchaseToken);
  return it == completed_verifications_.end() ? 0 : it->second;
}

// Accounts are matched on device and package together, so one device can own an account in each of
// several packages. A match is overwritten in place, which keeps its position in Accounts().
void ZunboTestServer::PutAccount(const ZunboTestAccount& account) {
  std::lock_guard lock(mutex_);
  for (auto& existing : accounts_) {
    if (existing.deviceId == account.deviceId && existing.gamePackageId == account.gamePackageId) {
      existing = account;
      if (existing.id.empty()) existing.id = account.id;
      return;
    }
  }
  accounts_.push_back(account);
  // An account added without an id gets the next counter value as 24 hexadecimal digits: 10
  // becomes 23 zeros followed by "a". FindOrCreate draws on the same counter, so generated ids do
  // not repeat.
  if (accounts_.back().id.empty()) {
    std::ostringstream id;
    id << std::hex << std::setw(24) << std::setfill('0') << next_account_++;
    accounts_.back().id = id.str();
  }
}

std::vector<RecordedRequest> ZunboTestServer::Requests() { return http_.Requests(); }

std::vector<RecordedRequest> ZunboTestServer::RequestsTo(const std::string& path, const std::string& method) {
  std::vector<RecordedRequest> matching;
  for (auto& request : http_.Requests()) {
    if (request.path == path && (method.empty() || request.method == method)) matching.push_back(std::move(request));
  }
  return matching;
}

// Counts arrivals, not successes: Serve records a request before it is held, refused or answered.
int ZunboTestServer::Count(const std::string& path, const std::string& method) {
  return static_cast<int>(RequestsTo(path, method).size());
}

// Looks at the device only, so when it has accounts in several packages the earliest created one
// is returned.
std::optional<ZunboTestAccount> ZunboTestServer::Account(const std::string& deviceId) {
  std::lock_guard lock(mutex_);
  for (const auto& account : accounts_) {
    if (account.deviceId == deviceId) return account;
  }
  return std::nullopt;
}

std::vector<ZunboTestAccount> ZunboTestServer::Accounts() {
  std::lock_guard lock(mutex_);
  return accounts_;
}

// "iat" is worked back from the expiry: with a lifetime of 3600, exp 5000 gives iat 1400. The
// login handler calls this while Serve holds mutex_, so locking here would deadlock.
std::string ZunboTestServer::IssueToken(const std::string& accountId, std::int64_t exp) const {
  return zunbo::JwtUtility::EncodeJwt(Json{{"sub", accountId}, {"iat", exp - token_lifetime_}, {"exp", exp}}, secret_);
}

std::int64_t ZunboTestServer::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The caller must hold mutex_, and the returned pointer leads into accounts_, so it is valid only
// until that vector grows or the lock is released. Null covers every kind of failure, and Serve
// answers them all with the same 401.
ZunboTestAccount* ZunboTestServer::Authenticate(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (header.rfind(prefix, 0) != 0) return nullptr;
  const std::string token = header.substr(prefix.size());
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  // A token needs two separate dots. In "h.p.s" they are at 1 and 3, so the signed text is "h.p",
  // the signature "s", and the payload starts at 2 with length 3 - 1 - 1 = 1.
  if (first == std::string::npos || first == last) return nullptr;
  const std::string signing_input = token.substr(0, last);
  const auto expected = zunbo::JwtUtility::Base64UrlEncode(
      engine::crypto::HmacSha256(engine::crypto::ToBytes(secret_), engine::crypto::ToBytes(signing_input)));
  // The signature is compared before the payload is decoded, so a token signed with another key is
  // turned down without being parsed.
  if (expected != token.substr(last + 1)) return nullptr;
  Json payload;
  try {
    payload = Json::parse(zunbo::JwtUtility::Base64UrlDecode(token.substr(first + 1, last - first - 1)));
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!payload.is_object() || !payload.contains("exp") || !payload["exp"].is_number()) return nullptr;
  // The comparison is strict: a token is still accepted during the second named by its "exp" and
  // refused from the next one.
  if (payload["exp"].get<std::int64_t>() < Now()) return nullptr;
  const std::string subject = payload.value("sub", "");
  for (auto& account : accounts_) {
    if (account.id == subject) return &account;
  }
  return nullptr;
}

// The caller must hold mutex_. The reference is invalidated by the next push_back into accounts_,
// so it should not outlive the request.
ZunboTestAccount& ZunboTestServer::FindOrCreate(const std::string& package, const std::string& device) {
  for (auto& account : accounts_) {
    if (account.gamePackageId == package && account.deviceId == device) return account;
  }
  ZunboTestAccount account;
  std::ostringstream id;
  id << std::hex << std::setw(24) << std::setfill('0') << next_account_++;
  account.id = id.str();
  account.gamePackageId = package;
  account.deviceId = device;
  // The cooldown table is copied at creation, so a later SetInitialCooldowns leaves existing
  // accounts unchanged.
  account.adsCountdown = initial_cooldowns_;
  accounts_.push_back(std::move(account));
  return accounts_.back();
}

// Mixes stored values with constants: "locked", "buyNoAds" and "firstRewardAd" are false whatever
// the account did. "gameConfig" is shared by all accounts and read afresh for each answer.
Json ZunboTestServer::Profile(const ZunboTestAccount& account) const {
  Json data = Json::object();
  data["id"] = account.id;
  data["_id"] = account.id;
  data["gamePackageId"] = account.gamePackageId;
  data["gameId"] = 1;
  data["deviceId"] = account.deviceId;
  data["adsId"] = account.adsId;
  data["platform"] = 0;
  data["gameConfig"] = game_config_;
  data["locked"] = false;
  data["coin"] = account.coin;
  data["money"] = account.money;
  data["exp"] = account.exp;
  data["levelMapCurrent"] = account.levelMapCurrent;
  data["highRecord"] = account.highRecord;
  data["win"] = account.win;
  data["lose"] = account.lose;
  data["gameData"] = account.gameData;
  data["buyNoAds"] = false;
  data["firstRewardAd"] = false;
  data["adsCountdown"] = account.adsCountdown;
  data["__v"] = 0;
  return data;
}

void ZunboTestServer::Route(httplib::Server& server, const std::string& method, const std::string& path,
                            bool needs_auth, Handler handler) {
  // Captures path and handler by value because the HTTP server keeps this function long after
  // Route has returned. Only this is shared.
  auto serve = [this, path, needs_auth, handler](const httplib::Request& req, httplib::Response& res) {
    Serve(req, res, path, needs_auth, handler);
  };
  if (method == "GET") server.Get(path, serve);
  else if (method == "POST") server.Post(path, serve);
  else server.Put(path, serve);
}

void ZunboTestServer::Serve(const httplib::Request& request, httplib::Response& response, const std::string& path,
                            bool needs_auth, const Handler& handler) {
  // Recorded before any waiting, so a test can see that a held request has arrived while it is
  // still unanswered.
  http_.Record(request);
  bool hold = false;
  {
    std::lock_guard lock(mutex_);
    // Only the flag is read under the lock. Waiting with mutex_ held would block Release, which
    // needs it, and every other request as well.
    hold = held_paths_.count(path) > 0;
  }
  if (hold) http_.WaitUntilReleased();

  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // A raw answer wins over everything below: no token is checked, no forced 401 is used up, no
    // handler runs and no patch is applied.
    if (const auto raw = raw_answers_.find(path); raw != raw_answers_.end()) {
      response.status = 200;
      response.set_content(raw->second, "application/json");
      return;
    }
    if (endless_paths_.count(path) > 0) {
      LoopbackHttpServer::AnswerEndlessly(response, std::string(4096, '7'));
      return;
    }
    const std::string key = request.get_header_value("Idempotency-Key");
    // The path is part of the stored key, so the same Idempotency-Key on two endpoints counts as
    // two operations. Without the header the end iterator stands for "no earlier answer", and
    // nothing is stored later.
    const std::string applied_key = key.empty() ? "" : path + " " + key;
    const auto applied = applied_key.empty() ? applied_keys_.end() : applied_keys_.find(applied_key);
    // An empty unauthorize_path_ exempts login, so a client can fetch a new token while the other
    // calls are being refused.
    const bool forced_401 = unauthorize_count_ > 0 &&
                            (unauthorize_path_.empty() ? path != "/api/v1/user/login" : unauthorize_path_ == path);
    ZunboTestAccount* account = needs_auth ? Authenticate(request) : nullptr;
    // The order of these branches is the precedence of the knobs. A forced 401 is counted down
    // only in its own branch, so requests caught by a status override or a refusal do not consume
    // it. Authentication precedes the replay, so a repeated request still needs a valid token.
    if (const auto status = status_overrides_.find(path); status != status_overrides_.end()) {
      reply = {status->second, ErrorEnvelope(status->second, "SERVER_ERROR", "Forced status")};
    } else if (const auto refusal = refusals_.find(path); refusal != refusals_.end()) {
      reply = {200, ErrorEnvelope(403, refusal->second.first, refusal->second.second)};
    } else if (forced_401) {
      --unauthorize_count_;
      reply = {401, ErrorEnvelope(401, "UNAUTHORIZED", "Unauthorized")};
    } else if (needs_auth && !account) {
      reply = {401, ErrorEnvelope(401, "UNAUTHORIZED", "Unauthorized")};
    } else if (applied != applied_keys_.end()) {
      reply = applied->second;  // a repeat of an applied operation
    } else {
      // Parsing without exceptions yields a discarded value for malformed text, which is answered
      // with 400. An empty body becomes a JSON null, which the member helpers treat as having no
      // members.
      Json body = request.body.empty() ? Json() : Json::parse(request.body, nullptr, false);
      if (body.is_discarded()) reply = {400, BadRequest("Body is not JSON")};
      else reply = handler(body, account);
      // Stored before the answer is replaced below: if a money change is applied but answered with
      // 500, a retry with the same key gets the original 200 and the balance moves once. The test
      // is on the HTTP status, so a refusal sent as HTTP 200, such as NOT_ENOUGH_MONEY, is
      // replayed too.
      if (!applied_key.empty() && reply.status < 300) applied_keys_[applied_key] = reply;
      if (auto after = apply_then_answer_.find(path); after != apply_then_answer_.end() && after->second.second > 0) {
        --after->second.second;
        reply = {after->second.first, ErrorEnvelope(after->second.first, "APPLIED_THEN_REFUSED", "Applied")};
        if (reply.status >= 300 && reply.status < 400) response.set_header("Location", path);
      }
    }
    // The patch is applied last and only to this reply, so it also alters forced errors and
    // replays, while the stored answer stays unpatched.
    if (const auto patch = answer_patches_.find(path); patch != answer_patches_.end())
      reply.body.merge_patch(patch->second);
  }
  response.status = reply.status;
  response.set_content(reply.body.dump(), "application/json");
}

void ZunboTestServer::InstallRoutes(httplib::Server& s) {
  // A connectivity probe target outside the API.
  s.Get(kHealthPath, [this](const httplib::Request& req, httplib::Response& res) {
    // This route bypasses Serve, so holds, forced statuses and tokens do not affect it, yet its
    // requests still show up in Requests().
    http_.Record(req);
    res.set_content("ok", "text/plain");
  });
  Route(s, "POST", "/api/v1/user/login", false, [this](const Json& body, ZunboTestAccount*) -> Reply {
    const std::string package = StringMember(body, "gamePackageId");
    const std::string device = StringMember(body, "deviceId");
    if (package.empty() || device.empty()) return {400, BadRequest("gamePackageId and deviceId are required")};
    // Logging in again from the same device and package finds the same account, so progress
    // survives a new token.
    ZunboTestAccount& account = FindOrCreate(package, device);
    if (body.contains("adsId")) account.adsId = body["adsId"];
    if (const std::string uid = StringMember(body, "uidReward"); !uid.empty()) account.linkedUids.push_back(uid);
    const std::int64_t exp = Now() + token_lifetime_;
    Json data = Profile(account);
    data["accessToken"] = IssueToken(account.id, exp);
    // The discarded case is tested first, because a discarded value put into the answer would not
    // serialize as valid JSON. An empty optional leaves the real token in place. "timeExpired"
    // below describes the real token in all three cases.
    if (login_access_token_ && login_access_token_->is_discarded()) data.erase("accessToken");
    else if (login_access_token_) data["accessToken"] = *login_access_token_;
    data["timeExpired"] = IsoTime(exp);
    return {200, Envelope(std::move(data), "LOGIN_SUCCESS", "Login success ")};
  });
  Route(s, "GET", "/api/v1/user/info", true, [this](const Json&, ZunboTestAccount* account) -> Reply {
    return {200, Envelope(Profile(*account), "GET_SUCCESS", "Get data success.")};
  });
  Route(s, "POST", "/api/v1/user/link-user-app", true, [](const Json& body, ZunboTestAccount* account) -> Reply {
    const std::string uid = StringMember(body, "uid");
    if (uid.empty()) return {400, BadRequest("uid is required")};
    account->linkedUids.push_back(uid);
    return {200, Updated(Json::object())};
  });
  Route(s, "PUT", "/api/v1/user", true, [this](const Json& body, ZunboTestAccount* account) -> Reply {
    const auto coin = IntMember(body, "coin"), exp = IntMember(body, "exp");
    const auto level = IntMember(body, "levelMapCurrent"), high = IntMember(body, "highRecord");
    // Everything is checked before the first assignment, so a rejected body leaves the account
    // untouched. The values then overwrite the stored ones, unlike the single-value routes, which
    // add.
    if (!coin || !exp || !level || !high || !body.contains("gameData") || !body["gameData"].is_string()) {
      return {400, BadRequest("coin, exp, levelMapCurrent, highRecord and gameData are required")};
    }
    account->coin = *coin;
    account->exp = *exp;
    account->levelMapCurrent = *level;
    account->highRecord = *high;
    account->gameData = body["gameData"].get<std::string>();
    return {200, Updated(Profile(*account))};
  });
  Route(s, "PUT", "/api/v1/user/money", true, [](const Json& body, ZunboTestAccount* account) -> Reply {
    const auto change = IntMember(body, "money");
    if (!change) return {400, BadRequest("money is required")};
    // An overdraft is refused without a change and the current balance is returned: with 5 stored,
    // a change of -8 would give -3, so the answer carries 5. A change of -5 is accepted and leaves
    // 0.
    if (account->money + *change < 0) {
      return {200, Envelope(Json{{"money", account->money}}, "NOT_ENOUGH_MONEY", "Not enough money.", false, 400)};
    }
    account->money += *change;
    return {200, Updated(Json{{"money", account->money}})};
  });
  Route(s, "GET", "/api/v1/user/money", true, [](const Json&, ZunboTestAccount* account) -> Reply {
    // Here "data" is the bare number, whereas the PUT on the same path returns an object with a
    // "money" member.
    return {200, Envelope(account->money, "GET_SUCCESS", "Get data success.")};
  });
  // The single-value changes: the body's member is added to the stored value.
  const std::vector<std::pair<std::string, std::string>> single = {
      {"coin", "coin"}, {"exp", "exp"}, {"level-map-current", "levelMapCurrent"}, {"high-record", "highRecord"}};
  for (const auto& [segment, member] : single) {
    // The member name is captured by value because the handler outlives both the loop and the
    // local list.
    Route(s, "PUT", "/api/v1/user/" + segment, true, [member](const Json& body, ZunboTestAccount* account) -> Reply {
      const auto change = IntMember(body, member.c_str());
      if (!change) return {400, BadRequest(member + " is required")};
      int& field = member == "coin"              ? account->coin
                   : member == "exp"             ? account->exp
                   : member == "levelMapCurrent" ? account->levelMapCurrent
                                                 : account->highRecord;
      // Even the level and the record are increments here: a stored highRecord of 10 and a body
      // value of 3 give 13.
      field += *change;
      return {200, Updated(Json{{member, field}})};
    });
  }
  Route(s, "PUT", "/api/v1/user/win-lose", true, [](const Json& body, ZunboTestAccount* account) -> Reply {
    if (!body.is_object() || !body.contains("result") || !body["result"].is_boolean()) {
      return {400, BadRequest("result is required")};
    }
    (body["result"].get<bool>() ? account->win : account->lose) += 1;
    return {200, Updated(Json{{"win", account->win}, {"lose", account->lose}})};
  });
  // Announces an ad without granting anything. A new announcement replaces the pending one and
  // restarts the poll count, so two announcements in a row lead to one reward.
  Route(s, "PUT", "/api/v1/user/type-ads", true, [](const Json& body, ZunboTestAccount* account) -> Reply {
    const auto type = IntMember(body, "typeAds");
    if (!type) return {400, BadRequest("typeAds is required")};
    account->lastTypeAds = *type;
    account->pendingCountdownKey = StringMember(body, "typeAdsCountdown");
    account->rewardPolls = 0;
    account->rewardPending = true;
    return {200, Updated(Json::object())};
  });
  Route(s, "GET", "/api/v1/user/reward", true, [this](const Json&, ZunboTestAccount* account) -> Reply {
    if (!account->rewardPending) return {200, ErrorEnvelope(200, "REWARD_NOT_FOUND", "No reward pending.")};
    // The count rises before the comparison: with a confirm poll of 3, polls 1 and 2 are pending
    // and the third confirms.
    if (++account->rewardPolls < reward_confirm_poll_) {
      return {200, ErrorEnvelope(200, "REWARD_PENDING", "Reward not confirmed yet.")};
    }
    // Clearing the flag makes the grant happen once per announcement; the next poll is answered
    // REWARD_NOT_FOUND.
    account->rewardPending = false;
    account->coin += reward_coin_;
    if (account->lastTypeAds == 1) account->money += reward_money_;
    if (!account->pendingCountdownKey.empty())
      account->adsCountdown[account->pendingCountdownKey] = ad_cooldown_seconds_;
    Json data = {{"amount", 1},
                 {"isSuccess", true},
                 {"user", account->id},
                 {"id", "reward-" + account->id},
                 {"adsCountdown", account->adsCountdown}};
    return {200, Envelope(std::move(data), "GET_SUCCESS", "Get data success.")};
  });
  Route(s, "PUT", "/api/v1/user/interstitial", true, [this](const Json& body, ZunboTestAccount* account) -> Reply {
    const std::string key = StringMember(body, "typeAdsCountdown");
    if (key.empty()) return {400, BadRequest("typeAdsCountdown is required")};
    // The cooldown starts at once, without the announce-and-poll sequence of rewarded ads.
    account->adsCountdown[key] = ad_cooldown_seconds_;
    return {200, Updated(Json{{"adsCountdown", account->adsCountdown}})};
  });
  for (const char* path :
       {"/api/v1/user/ads/cl-tr", "/api/v1/user/ads/cl-tr-show-ads", "/api/v1/user/ads/cl-tr-complete-ads"}) {
    // These three endpoints validate the body and change no account state, so tests observe them
    // through the recorded requests.
    Route(s, "POST", path, true, [](const Json& body, ZunboTestAccount*) -> Reply {
      if (StringMember(body, "adsType").empty()) return {400, BadRequest("adsType is required")};
      return {200, Updated(Json{{"close", 0}})};
    });
  }
  // Grants coins on each accepted call without looking at rewardPending or remembering the
  // rewardId. A retry avoids a second grant only by repeating its Idempotency-Key.
  Route(s, "POST", "/api/v1/user/reward/received", true, [this](const Json& body, ZunboTestAccount* account) -> Reply {
    if (StringMember(body, "rewardId").empty()) return {400, BadRequest("rewardId is required")};
    account->coin += reward_coin_;
    return {200, Updated(Json{{"coin", account->coin}})};
  });
  for (const char* path : {"/api/v1/user/tapjoy-click", "/api/v1/user/fyber-click"}) {
    Route(s, "PUT", path, true, [](const Json&, ZunboTestAccount*) -> Reply { return {200, Updated(Json::object())}; });
  }
  Route(s, "GET", "/api/v1/shop", true, [this](const Json&, ZunboTestAccount*) -> Reply {
    return {200, Envelope(Json{{"items", shop_items_}}, "GET_SUCCESS", "Get data success.")};
  });
  Route(s, "POST", "/api/v1/shop/verify", true, [this](const Json& body, ZunboTestAccount*) -> Reply {
    const std::string token = StringMember(body, "purchaseToken");
    if (token.empty()) return {400, BadRequest("purchaseToken is required")};
    std::string status = "COMPLETED";
    if (!verify_script_.empty()) {
      status = verify_script_.front();
      // Each verification consumes one scripted status, whichever purchase token it carries. With
      // PENDING scripted once, the first call answers PENDING and the second COMPLETED.
      verify_script_.erase(verify_script_.begin());
    }
    // Only completed answers are counted, so a purchase retried after PENDING counts once, while
    // completing it twice under different keys counts two.
    if (status == "COMPLETED") ++completed_verifications_[token];
    return {200, Updated(Json{{"status", status}})};
  });
}

}  // namespace support
