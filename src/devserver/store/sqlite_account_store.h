#pragma once
// The account store on SQLite, the dev server's embedded default: one connection guarded by a
// mutex within the process, WAL journaling and a busy timeout so that several processes can share
// one database file, and every operation in one IMMEDIATE transaction.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "devserver/store/account_store.h"
#include "devserver/store/sqlite_statement.h"

namespace devserver {

class SqliteAccountStore final : public AccountStore {
 public:
  /// How long a statement waits for another process's write lock before failing.
  static constexpr int kBusyTimeoutMs = 5000;

  /// Opens `file` (":memory:" for a private in-memory database) and migrates its schema; throws
  /// StoreError when it cannot.
  explicit SqliteAccountStore(const std::string& file);

  [[nodiscard]] int SchemaVersion() override;
  [[nodiscard]] std::string SharedSecret(const std::string& candidate) override;

  AccountRecord Login(const LoginInput& input) override;
  [[nodiscard]] std::optional<AccountRecord> FindAccount(const std::string& id) override;
  [[nodiscard]] std::vector<AccountRecord> FindAccountsByDevice(const std::string& deviceId) override;
  [[nodiscard]] std::vector<AccountRecord> ListAccounts() override;
  [[nodiscard]] std::vector<std::string> LinkedUids(const std::string& id) override;
  StoredAnswer LinkUid(const std::string& id, const std::string& uid, const OnceKey& once,
                       const Render<bool>& render) override;

  StoredAnswer UploadProfile(const std::string& id, const ProfileFields& fields, const OnceKey& once,
                             const Render<std::optional<AccountRecord>>& render) override;
  StoredAnswer AddToCounter(const std::string& id, Counter counter, int delta, const OnceKey& once,
                            const Render<ChangeOutcome>& render) override;
  StoredAnswer ChangeMoney(const std::string& id, int delta, const OnceKey& once,
                           const Render<ChangeOutcome>& render) override;
  StoredAnswer RecordWinLose(const std::string& id, bool win, const OnceKey& once,
                             const Render<WinLoseOutcome>& render) override;

  [[nodiscard]] std::vector<CooldownRow> Cooldowns(const std::string& id) override;
  bool SetCooldown(const std::string& id, const CooldownRow& row) override;
  StoredAnswer ReportInterstitial(const std::string& id, const CooldownRow& row, const OnceKey& once,
                                  const Render<std::vector<CooldownRow>>& render) override;

  StoredAnswer AnnounceReward(const std::string& id, const PendingReward& reward, const OnceKey& once,
                              const Render<bool>& render) override;
  RewardPoll PollReward(const std::string& id, std::int64_t now) override;

  StoredAnswer VerifyPurchase(const std::string& id, const PurchaseInput& input, const OnceKey& once,
                              const Render<PurchaseOutcome>& render) override;

  StoredAnswer RecordTracking(const std::string& id, const TrackingReport& report, const OnceKey& once,
                              const Render<bool>& render) override;
  [[nodiscard]] std::vector<TrackingReport> TrackingReports(const std::string& id) override;

  void SetFailNext(const std::string& method, const std::string& path, int status) override;
  void SetLatency(int ms) override;
  RequestControl TakeRequestControl(const std::string& method, const std::string& path) override;

 private:
  /// Runs `apply` and renders its outcome in one transaction, recorded under `once`; a key seen
  /// before answers its recorded answer and runs nothing.
  template <class Outcome, class Apply>
  StoredAnswer Once(const std::string& id, const OnceKey& once, Apply apply, const Render<Outcome>& render);

  /// Runs one INSERT for an existing account under `once` (?1 is the account id, `bind` binds
  /// the rest); renders whether the account exists.
  StoredAnswer InsertForAccount(const std::string& id, const OnceKey& once, std::string_view sql,
                                const std::function<void(SqliteStatement&)>& bind, const Render<bool>& render);
  [[nodiscard]] bool Exists(const std::string& id) const;
  [[nodiscard]] std::optional<AccountRecord> ReadAccount(const std::string& id) const;
  [[nodiscard]] std::vector<CooldownRow> ReadCooldowns(const std::string& id) const;
  void UpsertCooldown(const std::string& id, const CooldownRow& row);
  ChangeOutcome AddChecked(const std::string& id, const char* column, std::int64_t delta, std::int64_t low);

  std::mutex mutex_;
  SqliteConnection db_;
};

}  // namespace devserver
