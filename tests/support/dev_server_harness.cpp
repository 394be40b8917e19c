/*
 * Runs the real server over a store that the harness owns, so accounts outlive a Stop and a new
 * Start. Requests reach the server over HTTP and are logged through an observer, while the account
 * calls read and write the store directly and leave no entry in that log. The clock and the log
 * are shared between the server's threads and the test, hence the atomic and the mutex. Settings
 * are copied at Start, so later edits wait for the next one.
 */
#include "support/dev_server_harness.h"

#include <chrono>

#include "devserver/token/token_issuer.h"

namespace support {

using engine::Json;

DevServerHarness::DevServerHarness()
    : store_(std::make_unique<devserver::SqliteAccountStore>(":memory:")),
      now_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
               .count()) {
  settings_.secret = kSecret;
  // The in-test server's shop, so that suites read the same products from both; rewards and
  // purchases are due at once, since the server's clock stands still unless a test steps it.
  settings_.shop = devserver::ShopCatalog::FromJson(ZunboTestServer::DefaultShopItems()).value();
  settings_.rewardDelay = 0;
  settings_.purchaseDelay = 0;
  settings_.keepAlive = false;
  settings_.workerThreads = 8;
}

// The server must stop before the members go: the clock and the log are declared after it and so
// are destroyed first, while its callbacks still point at them.
DevServerHarness::~DevServerHarness() { Stop(); }

bool DevServerHarness::Start() {
  Stop();
  // A copy is handed over, which leaves settings_ intact for another Start.
  devserver::DevServer::Settings settings = settings_;
  settings.clock = [this] { return now_.load(); };
  // Called on the server's threads, so the append takes the lock that Requests() also takes. The
  // log is not cleared by a restart, and counts carry on from the earlier run.
  settings.observe = [this](const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back({request.method, request.path, request.body, request.headers});
  };
  server_ = std::make_unique<devserver::DevServer>(*store_, std::move(settings));
  // Port 0 lets the system pick a free port, so the address has to be read after this call.
  return server_->Start("127.0.0.1", 0);
}

void DevServerHarness::Stop() {
  if (server_) server_->Stop();
}

std::string DevServerHarness::BaseUrl() const { return server_ ? server_->BaseUrl() : ""; }

// The issue time is worked back from the expiry: with exp 1000 and a lifetime of 600, iat is 400.
// An exp earlier than Now() gives a token that has already expired.
std::string DevServerHarness::IssueToken(const std::string& accountId, std::int64_t exp) const {
  return devserver::TokenIssuer::Sign(
      Json{{"sub", accountId}, {"iat", exp - settings_.tokenLifetime}, {"exp", exp}}.dump(), settings_.secret);
}

std::vector<RecordedRequest> DevServerHarness::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> DevServerHarness::RequestsTo(const std::string& path, const std::string& method) {
  std::vector<RecordedRequest> matching;
  // Requests() returns a copy, so moving entries out of it leaves the log itself whole. An empty
  // method matches all methods.
  for (auto& request : Requests()) {
    if (request.path == path && (method.empty() || request.method == method)) matching.push_back(std::move(request));
  }
  return matching;
}

int DevServerHarness::Count(const std::string& path, const std::string& method) {
  return static_cast<int>(RequestsTo(path, method).size());
}

ZunboTestAccount DevServerHarness::ToTestAccount(const devserver::AccountRecord& record) {
  ZunboTestAccount account;
  account.id = record.id;
  account.gamePackageId = record.gamePackageId;
  account.deviceId = record.deviceId;
  account.adsId = record.adsId ? Json(*record.adsId) : Json();
  account.coin = record.coin;
  account.money = record.money;
  account.exp = record.exp;
  account.levelMapCurrent = record.levelMapCurrent;
  account.highRecord = record.highRecord;
  account.win = record.win;
  account.lose = record.lose;
  account.gameData = record.gameData;
  // The store keeps the moment of expiry, the test account the seconds left: an expiry of 1120 at
  // clock 1000 reads as 120, and one in the past as 0.
  for (const auto& row : store_->Cooldowns(record.id))
    account.adsCountdown[row.key] = row.expiresAt > now_ ? row.expiresAt - now_ : 0;
  account.linkedUids = store_->LinkedUids(record.id);
  return account;
}

std::optional<ZunboTestAccount> DevServerHarness::Account(const std::string& deviceId) {
  const auto found = store_->FindAccountsByDevice(deviceId);
  if (found.empty()) return std::nullopt;
  return ToTestAccount(found.front());
}

std::vector<ZunboTestAccount> DevServerHarness::Accounts() {
  std::vector<ZunboTestAccount> accounts;
  for (const auto& record : store_->ListAccounts()) accounts.push_back(ToTestAccount(record));
  return accounts;
}

void DevServerHarness::PutAccount(const ZunboTestAccount& account) {
  devserver::LoginInput login{account.gamePackageId, account.deviceId, std::nullopt, "", now_};
  if (account.adsId.is_string()) login.adsId = account.adsId.get<std::string>();
  // Login supplies the store's id and the current values, from which the money and win/lose steps
  // below work out their differences.
  const devserver::AccountRecord record = store_->Login(login);
  // The store's writes want a function that renders an answer; nobody reads it here, so an empty
  // one will do.
  const auto ignore = [](const auto&) { return devserver::StoredAnswer{}; };
  (void)store_->UploadProfile(
      record.id, {account.coin, account.exp, account.levelMapCurrent, account.highRecord, account.gameData}, {},
      devserver::Render<std::optional<devserver::AccountRecord>>(ignore));
  (void)store_->ChangeMoney(record.id, account.money - record.money, {},
                            devserver::Render<devserver::ChangeOutcome>(ignore));
  // Wins are recorded one at a time: going from a stored 2 to 5 takes three calls.
  for (int i = record.win; i < account.win; ++i)
    (void)store_->RecordWinLose(record.id, true, {}, devserver::Render<devserver::WinLoseOutcome>(ignore));
  for (int i = record.lose; i < account.lose; ++i)
    (void)store_->RecordWinLose(record.id, false, {}, devserver::Render<devserver::WinLoseOutcome>(ignore));
  // Seconds left become a moment on the harness clock, the reverse of ToTestAccount; entries that
  // are not integers are skipped.
  for (const auto& [key, seconds] : account.adsCountdown.items()) {
    if (seconds.is_number_integer()) (void)store_->SetCooldown(record.id, {key, now_ + seconds.get<std::int64_t>()});
  }
}

}  // namespace support
