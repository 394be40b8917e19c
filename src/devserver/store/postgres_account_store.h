#pragma once
// The account store on PostgreSQL, for several dev servers sharing one database: a pool of
// connections, every operation one transaction (READ COMMITTED; retried on a serialization
// failure or deadlock), money and counters changed by single conditional UPDATE ... RETURNING
// statements, and each Idempotency-Key claimed by inserting its row first, so that a concurrent
// repeat waits on the unique key and then answers the first answer.
#include <memory>
#include <string>

#include "devserver/store/account_store.h"
#include "devserver/store/pg_pool.h"
#include "engine/base/result.h"

namespace devserver {

class PostgresAccountStore final : public AccountStore {
 public:
  /// Connections one store keeps open at most.
  static constexpr int kPoolSize = 16;

  /// Connects to `address` (postgresql://...) and migrates its schema; throws StoreError when it
  /// cannot (the message never holds the address or its password).
  explicit PostgresAccountStore(const std::string& address, int pool_size = kPoolSize);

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
  /// Runs `apply(transaction)` and renders its outcome in one transaction, recorded under
  /// `once`; a key seen before answers its recorded answer and runs nothing.
  template <class Outcome, class Apply>
  StoredAnswer Once(const std::string& id, const OnceKey& once, Apply apply, const Render<Outcome>& render);
  /// Runs `body(transaction)` on a pooled connection inside one transaction.
  template <class Body>
  auto InTransaction(Body&& body);

  PgPool pool_;
};

/// The store of a postgresql:// (or postgres://) address, for the store factory; the error says
/// what failed and never holds the address or its password.
[[nodiscard]] engine::Result<std::unique_ptr<AccountStore>> OpenPostgresAccountStore(const std::string& address);

}  // namespace devserver
