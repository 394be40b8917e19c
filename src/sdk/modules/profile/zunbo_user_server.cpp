// The profile's server operations: local changes mirrored by a delayed whole-profile upload,
// money changes confirmed by the server first, win/loss reports, and the generic currency call.
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/async/task_awaiters.h"
#include "engine/base/checked_math.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/helper/json_value_reader.h"
#include "sdk/modules/login/zunbo_login_support.h"
#include "sdk/modules/profile/zunbo_user.h"
#include "sdk/modules/profile/zunbo_user_server_sync.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/log_mask.h"
#include "sdk/networld/success.h"
#include "sdk/networld/zunbo_constants.h"
#include "sdk/networld/zunbo_http_support.h"

namespace zunbo {
namespace {

using engine::Json;
using Http = ZunboConstants::Http;

constexpr const char* kNegativeMoney = "money không thể truyền số âm";
constexpr const char* kNotEnoughMoney = "Không đủ money";
/// Real seconds between the first change of a burst and its upload.
constexpr double kAutoSaveDelay = 60.0;

/// The offline server applies a request the moment it is sent, in the order sent, and keeps its
/// records in the local save: no upload can overtake another, and one sent before the frame's
/// write of the local save costs no write of its own.
bool OfflineServer() { return ZunboConfig::Instance().isFakeServer; }

const std::map<std::string, std::string>& CurrencySegments() {
  static const std::map<std::string, std::string> segments = {{"coin", "coin"},
                                                              {"money", "money"},
                                                              {"exp", "exp"},
                                                              {"levelMapCurrent", "level-map-current"},
                                                              {"highRecord", "high-record"}};
  return segments;
}

ZunboResultRequest NotKept(const std::string& reason) {
  const std::string error = "The change is not kept: " + reason;
  engine::Log::Error(error);
  return ZunboResultRequest::CreateResultFail(error);
}

/// Waits for the local save to hold what a change applied (written with the rest of the frame's
/// changes, a partly refused change too); a failed write fails the operation.
engine::Task<ZunboResultRequest> KeepLocalChange(ZunboResultRequest applied) {
  auto written = DataSave::WhenWritten();
  const engine::Result<bool> kept = co_await written;
  if (!applied.isSuccess || kept.ok()) co_return applied;
  co_return NotKept(kept.error());
}

/// Runs a local change at once and answers when the local save holds it; an error (a refused
/// value or a failed write too) is logged and becomes a failed record with its message.
template <class Change>
engine::Task<ZunboResultRequest> LocalChange(Change&& change) {
  ZunboResultRequest applied = ZunboResultRequest::CreateResultSuccess();
  try {
    DataSave::Batch batch;
    change();
    if (auto refused = batch.Defer(); !refused.ok()) applied = NotKept(refused.error());
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    applied = ZunboResultRequest::CreateResultFail(e.what());
  }
  return KeepLocalChange(std::move(applied));
}

/// Whole-profile uploads in flight per profile. Uploads of one profile go out one after another,
/// so an older snapshot can never arrive after a newer one and overwrite it on the server.
std::map<const ZunboUser*, int>& UploadsInFlight() {
  static std::map<const ZunboUser*, int> in_flight;
  return in_flight;
}

class UploadInFlight {
 public:
  explicit UploadInFlight(const ZunboUser* user) : user_(user) { ++UploadsInFlight()[user_]; }
  ~UploadInFlight() {
    auto& in_flight = UploadsInFlight();
    if (const auto it = in_flight.find(user_); it != in_flight.end() && --it->second <= 0) in_flight.erase(it);
  }
  UploadInFlight(const UploadInFlight&) = delete;
  UploadInFlight& operator=(const UploadInFlight&) = delete;

 private:
  const ZunboUser* user_;
};

bool SameSnapshot(const CacheZunboUserSyncServer& a, const CacheZunboUserSyncServer& b) {
  return a.Coin == b.Coin && a.Exp == b.Exp && a.HighRecord == b.HighRecord && a.LevelMapCurrent == b.LevelMapCurrent &&
         a.GameData == b.GameData;
}

engine::Task<> UploadAfterDelay(ZunboUser* user, engine::CancellationToken session) {
  co_await engine::DelayRealtime(kAutoSaveDelay, session);
  try {
    (void)co_await user->SaveAllAsync();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
  if (!session.IsCancellationRequested()) user->isRunAutoSave = false;  // an ended session freed the user
}

/// Profiles whose offline upload waits for the end of the frame. Never freed: a task dropped at
/// exit still finds it.
std::set<const ZunboUser*>& UploadsWaiting() {
  static auto* waiting = new std::set<const ZunboUser*>();
  return *waiting;
}

/// Marks a profile's upload as waiting while the task that makes it exists, so a task dropped
/// unrun (deferred writing stopped) never leaves the profile without automatic uploads.
class UploadWaiting {
 public:
  explicit UploadWaiting(const ZunboUser* user) : user_(user) { UploadsWaiting().insert(user_); }
  ~UploadWaiting() { UploadsWaiting().erase(user_); }
  UploadWaiting(const UploadWaiting&) = delete;
  UploadWaiting& operator=(const UploadWaiting&) = delete;

 private:
  const ZunboUser* user_;
};

/// The offline upload of a burst of changes: at the end of their frame, so the offline server's
/// copy goes out in the same write as the changes (60 s later it would be a write of its own, in
/// the middle of whatever runs then). False when writes of the local save are not deferred.
bool UploadWithTheFrameWrite(ZunboUser* user, const engine::CancellationToken& session) {
  if (UploadsWaiting().count(user) > 0) return true;
  if (!DataSave::DefersWrites()) return false;
  auto waiting = std::make_shared<UploadWaiting>(user);
  return DataSave::RunBeforeFrameWrite([user, session, waiting]() mutable {
    waiting.reset();                                // changes from here on call for the next upload
    if (session.IsCancellationRequested()) return;  // an ended session freed the user
    user->SaveAllAsync().Forget();
  });
}

}  // namespace

void InstallZunboUserServerSync() {
  if (ZunboUser::GetServerSync().autoSave) return;
  ZunboUser::SetServerSync(
      {[](ZunboUser& user) { user.AutoSave(); }, [](ZunboUser& user) { user.SaveAllAsync().Forget(); }});
}

void ForgetZunboUserUploads() {
  UploadsInFlight().clear();
  UploadsWaiting().clear();
}

engine::Task<ZunboResultRequest> ZunboUser::AddCoinAsync(int coin) {
  return LocalChange([&] { SetCoin(engine::CheckedMath::AddOrThrow(Coin(), coin, "coin")); });
}

engine::Task<ZunboResultRequest> ZunboUser::AddExpAsync(int exp) {
  return LocalChange([&] { SetExp(engine::CheckedMath::AddOrThrow(Exp(), exp, "exp")); });
}

engine::Task<ZunboResultRequest> ZunboUser::SetHighRecordAsync(int highRecord) {
  return LocalChange([&] { SetHighRecord(highRecord); });
}

engine::Task<ZunboResultRequest> ZunboUser::SetLevelMapCurrentAsync(int levelMapCurrent) {
  return LocalChange([&] {
    SetLevelMapCurrent(engine::CheckedMath::AddOrThrow(LevelMapCurrent(), levelMapCurrent, "levelMapCurrent"));
  });
}

engine::Task<ZunboResultRequest> ZunboUser::SaveDataAsync(std::string data) {
  return LocalChange([&] { SetGameData(data); });
}

engine::Task<ZunboResultRequest> ZunboUser::AddMoneyAsync(int money) {
  if (money < 0) {
    engine::Log::Error(kNegativeMoney);
    co_return ZunboResultRequest{};
  }
  if (!engine::CheckedMath::Add(StoredMoney(), money)) {
    // Refused before it is sent: the server would take gems the local balance cannot hold.
    engine::Log::Error("money: " + std::to_string(StoredMoney()) + " + " + std::to_string(money) +
                       " is outside the int range (-2147483648 to 2147483647)");
    co_return ZunboResultRequest{};
  }
  co_return co_await ChangeMoneyOnServer(money);
}

engine::Task<ZunboResultRequest> ZunboUser::UseMoneyAsync(int money) {
  if (money > StoredMoney()) {
    engine::Log::Error(kNotEnoughMoney);
    co_return ZunboResultRequest{};
  }
  if (money < 0) {
    engine::Log::Error(kNegativeMoney);
    co_return ZunboResultRequest{};
  }
  co_return co_await ChangeMoneyOnServer(-money);
}

engine::Task<ZunboResultRequest> ZunboUser::ChangeMoneyOnServer(int delta) {
  std::string error;
  try {
    Json envelope;
    ZunboResultRequest result = co_await SendCurrencyChange("money", delta, &envelope);
    if (result.isSuccess) {
      // The balance the server reports is the truth: a re-login while the change was on its way
      // reloads the profile, possibly with the change already in it.
      const Json* data = envelope.contains("data") ? &envelope["data"] : nullptr;
      const Json* money = data && data->is_object() && data->contains("money") ? &(*data)["money"] : nullptr;
      const std::optional<int> reported = money && money->is_number_integer() ? JsonValueReader::ToInt(*money)
                                                                              : std::nullopt;
      StoreMoney(reported && *reported >= 0 ? *reported
                                            : engine::CheckedMath::AddOrThrow(StoredMoney(), delta, "money"));
      onChangeMoney.Invoke(StoredMoney());
    }
    co_return result;
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Log::Error(error);
  co_return ZunboResultRequest{};
}

engine::Task<ZunboResultRequest> ZunboUser::GetMoneyAsync() {
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::Money, "GET", "", Http::DefaultTimeout);
  Json envelope;
  const ZunboResultRequest result = ZunboResultRequest::FromWebRequest(record, &envelope);
  if (!envelope.is_object()) co_return result;
  const auto data = envelope.find("data");
  if (data == envelope.end() || !data->is_number_integer()) {
    // The balance is the bare number; anything else leaves the local money as it was.
    const std::string error = "Money balance is not a number: " +
                              (data == envelope.end() ? "none" : LogMask::ForLog(data->dump()));
    engine::Log::Error(error);
    co_return ZunboResultRequest::CreateResultFail(error);
  }
  const auto balance = JsonValueReader::ToInt(*data);
  if (!balance) {
    const std::string error = "Money balance is outside the int range (-2147483648 to 2147483647): " + data->dump();
    engine::Log::Error(error);
    co_return ZunboResultRequest::CreateResultFail(error);
  }
  StoreMoney(*balance);
  onChangeMoney.Invoke(StoredMoney());
  co_return result;
}

// A report lost on the network is handed back as a failure with the transport's text rather
// than as a success: the caller can then tell a counted result from one the server never saw.
engine::Task<ZunboResultRequest> ZunboUser::SetWinLoseAsync(bool isWin) {
  const Json body = {{"result", isWin}};
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::WinLose, "PUT", body.dump(),
                                                                   Http::DefaultTimeout);
  co_return ZunboResultRequest::FromWebRequest(record);
}

engine::Task<ZunboResultRequest> ZunboUser::AddCurrency(std::string currency, int amount) {
  co_return co_await SendCurrencyChange(std::move(currency), amount, nullptr);
}

// The change goes out once per call; the transport gives it one idempotency key for all its
// re-sends, so a server that sees it twice applies it once.
engine::Task<ZunboResultRequest> ZunboUser::SendCurrencyChange(std::string currency, int amount, Json* envelope) {
  const auto segment = CurrencySegments().find(currency);
  if (segment == CurrencySegments().end()) throw std::out_of_range("The currency \"" + currency + "\" is unknown");
  Json body = Json::object();
  body[currency] = amount;
  const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::UserPrefix + segment->second, "PUT",
                                                                   body.dump(), Http::DefaultTimeout);
  co_return ZunboResultRequest::FromWebRequest(record, envelope);
}

engine::Task<ZunboResultRequest> ZunboUser::SaveAllAsync() {
  std::string error;
  try {
    const ZunboUser* self = this;
    auto uploading = [self] { return UploadsInFlight().count(self) > 0; };
    if (!OfflineServer()) co_await engine::WaitWhileAsync(uploading);
    const std::string newGameData = ConvertToBase64(GameData());
    const CacheZunboUserSyncServer previous = CacheDataSyncServer;
    if (!CacheDataSyncServer.CheckAndUpdateCache(Coin(), Exp(), HighRecord(), LevelMapCurrent(), newGameData)) {
      ZunboResultRequest duplicate;
      duplicate.isSuccess = true;
      duplicate.code = ResultCode::UpdateDuplicate;
      duplicate.coin = Coin();
      duplicate.exp = Exp();
      co_return duplicate;
    }
    const CacheZunboUserSyncServer attempted = CacheDataSyncServer;
    const UploadInFlight in_flight(this);
    Json body = Json::object();
    body["coin"] = Coin();
    body["exp"] = Exp();
    body["levelMapCurrent"] = LevelMapCurrent();
    body["highRecord"] = HighRecord();
    body["gameData"] = newGameData;
    const WebRequest record = co_await ZunboHttpSupport::SendRequest(Http::User, "PUT", body.dump(),
                                                                     Http::DefaultTimeout);
    ZunboResultRequest result = ZunboResultRequest::FromWebRequest(record);
    // Values the server did not take must not be mistaken for uploaded ones: the next save sends them again.
    if (!result.isSuccess && SameSnapshot(CacheDataSyncServer, attempted)) CacheDataSyncServer = previous;
    co_return result;
  } catch (const std::exception& e) {
    error = e.what();
  }
  engine::Log::Error(error);
  co_return ZunboResultRequest::CreateResultFail(error);
}

engine::Task<> ZunboUser::ResetData() {
  (void)co_await UseMoneyAsync(Money());
  SetCoin(0);
  SetExp(0);
  SetLevelMapCurrent(0);
  SetGameData("");
  (void)co_await SaveAllAsync();
}

void ZunboUser::AutoSave() {
  const engine::CancellationToken session = ZunboLoginSupport::SessionToken();
  if (isRunAutoSave || (OfflineServer() && UploadWithTheFrameWrite(this, session))) return;
  isRunAutoSave = true;
  UploadAfterDelay(this, session).Forget();
}

}  // namespace zunbo
