#pragma once
// The dev server's storage: one pure interface, one operation per atomic server action. Every
// operation is one transaction of its own; money and counters change by single UPDATE statements
// inside it (never read, add in C++ and write back), so several server processes on one database
// stay consistent. Times are Unix seconds on the server's clock and are always passed in by the
// caller: the store never reads a clock itself, which lets tests step time.
//
// State changes that carry an Idempotency-Key take an OnceKey and a Render function: the store
// renders the answer from the outcome inside the same transaction and records it under the key,
// so a repeat of the key (even a concurrent one) answers the recorded answer and applies nothing.
// A Render function is pure: it must not call the store.
//
// Implementations are safe to call from many threads at once. A failure of the database itself
// (disk, lost connection, a schema the program does not know) throws StoreError; refusals that
// are part of the game (an overdraft, an unknown account) are ordinary outcomes.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace devserver {

/// A failure of the database itself; the server answers it with a 500 envelope.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One account as stored; accounts are keyed by device and package.
struct AccountRecord {
  std::string id;  ///< 24 lowercase hex digits, the token subject; never reused
  std::string gamePackageId;
  std::string deviceId;
  std::optional<std::string> adsId;  ///< null until a login sent one
  int coin = 0;
  int money = 0;  ///< the game's gems, changed only through ChangeMoney and the money paths
  int exp = 0;
  int levelMapCurrent = 0;
  int highRecord = 0;
  int win = 0;
  int lose = 0;
  std::string gameData;        ///< Base64, exactly as uploaded
  bool firstRewardAd = false;  ///< the first-reward gift was paid
  std::int64_t createdAt = 0;
  std::int64_t lastLogin = 0;
};

/// One cooldown row: the key is free again at `expiresAt` (seconds left = max(0, expiresAt - now)).
struct CooldownRow {
  std::string key;
  std::int64_t expiresAt = 0;
};

/// An HTTP answer: status and body text, recorded as they were first sent.
struct StoredAnswer {
  int status = 200;
  std::string body;
};

/// Names one state-changing operation across its re-sends: the Idempotency-Key header and the
/// endpoint path, scoped to the account. An empty `key` records nothing.
struct OnceKey {
  std::string key;
  std::string path;
};

/// Renders the answer of an operation from its outcome (called inside the transaction).
template <class Outcome>
using Render = std::function<StoredAnswer(const Outcome&)>;

/// What a login sends.
struct LoginInput {
  std::string gamePackageId;
  std::string deviceId;
  std::optional<std::string> adsId;  ///< nullopt leaves the stored one
  std::string uidReward;             ///< a referral id to link; empty for none
  std::int64_t now = 0;
};

/// The synced values of a whole-profile upload.
struct ProfileFields {
  int coin = 0;
  int exp = 0;
  int levelMapCurrent = 0;
  int highRecord = 0;
  std::string gameData;
};

/// The single-value counters a signed change can be added to.
enum class Counter { Coin, Exp, LevelMapCurrent, HighRecord };

/// The accounts table's column that holds a counter; every store's schema uses the same names.
[[nodiscard]] constexpr const char* CounterColumn(Counter counter) {
  switch (counter) {
    case Counter::Coin: return "coin";
    case Counter::Exp: return "exp";
    case Counter::LevelMapCurrent: return "level_map_current";
    case Counter::HighRecord: return "high_record";
  }
  return "coin";
}

/// How a signed change of money or a counter went.
enum class ChangeResult {
  Applied,
  Overdraft,   ///< money only: the balance would go below 0; nothing changed
  OutOfRange,  ///< the value would leave the int range; nothing changed
  NoAccount,   ///< the account id is unknown; nothing changed
};

/// The outcome of a signed change: `value` is the stored value after it (unchanged when refused).
struct ChangeOutcome {
  ChangeResult result = ChangeResult::NoAccount;
  int value = 0;
};

/// The outcome of a win or loss report: the counters after it.
struct WinLoseOutcome {
  ChangeResult result = ChangeResult::NoAccount;  ///< Overdraft never occurs
  int win = 0;
  int lose = 0;
};

/// A rewarded video announced by a placement report, with what its confirmation pays. The server
/// decides the terms when the video is announced; the confirmation only carries them out.
struct PendingReward {
  int typeAds = 0;               ///< the reward position
  std::string countdownKey;      ///< cooldown key to start; empty for none
  std::int64_t dueAt = 0;        ///< the first poll at or after this second confirms
  int cooldownSeconds = 0;       ///< the key's cooldown from the confirmation on
  int gems = 0;                  ///< money paid at confirmation (0 for none)
  bool firstRewardOnly = false;  ///< pay `gems` only while the account's first-reward flag is unset, then set it
};

/// The outcome of a reward poll.
struct RewardPoll {
  enum class State {
    NotFound,   ///< nothing announced (or already confirmed)
    Pending,    ///< announced, not yet due
    Confirmed,  ///< confirmed by this poll: paid, cooldown started, the announcement used up
  };
  State state = State::NotFound;
  int paidGems = 0;                    ///< money actually added by this confirmation
  std::vector<CooldownRow> cooldowns;  ///< the account's rows after the poll (Confirmed only)
};

/// One purchase verification as the server asks it.
struct PurchaseInput {
  std::string purchaseToken;
  std::string productId;
  std::string packageName;
  int gems = 0;  ///< what the product grants when the purchase completes
  int coin = 0;
  std::int64_t now = 0;
  std::int64_t dueAt = 0;  ///< when the token is new: it stays "PENDING" until this second
};

/// The status a verification answers.
enum class PurchaseStatus { Pending, Completed, Failed };

struct PurchaseOutcome {
  PurchaseStatus status = PurchaseStatus::Failed;
  int money = 0;  ///< the account's balance after the verification
  int coin = 0;
};

/// One tracking report (ad click, impression, completion, offerwall click).
struct TrackingReport {
  std::string kind;  ///< the endpoint's last path segment, e.g. "cl-tr", "tapjoy-click"
  std::string adsType;
  std::string userId;
  std::string adsId;
  std::string gamePackage;
  std::string uuid;
  std::int64_t at = 0;
};

/// What the admin rows ask of one request.
struct RequestControl {
  int latencyMs = 0;              ///< wait this long before answering (0: none)
  std::optional<int> failStatus;  ///< answer with this status instead (consumed by this request)
};

class AccountStore {
 public:
  virtual ~AccountStore() = default;

  // --- schema and server settings ---
  /// The schema version the database is at (the program's current one after opening).
  [[nodiscard]] virtual int SchemaVersion() = 0;
  /// The token secret shared by every server on this database: stores `candidate` when none is
  /// stored yet, and returns the stored one (so concurrent first starts agree).
  [[nodiscard]] virtual std::string SharedSecret(const std::string& candidate) = 0;

  // --- accounts ---
  /// Finds the account of device and package, creating it (all values 0) at the first login;
  /// stores a given adsId, links a given referral id, sets lastLogin. Returns the account after it.
  virtual AccountRecord Login(const LoginInput& input) = 0;
  /// The account of an id, or nullopt.
  [[nodiscard]] virtual std::optional<AccountRecord> FindAccount(const std::string& id) = 0;
  /// The accounts of a device, one per package, in creation order.
  [[nodiscard]] virtual std::vector<AccountRecord> FindAccountsByDevice(const std::string& deviceId) = 0;
  /// Every account, in creation order.
  [[nodiscard]] virtual std::vector<AccountRecord> ListAccounts() = 0;
  /// The referral ids linked to an account, in order of arrival.
  [[nodiscard]] virtual std::vector<std::string> LinkedUids(const std::string& id) = 0;
  /// Links a referral id to an account (answer rendered with whether the account exists).
  virtual StoredAnswer LinkUid(const std::string& id, const std::string& uid, const OnceKey& once,
                               const Render<bool>& render) = 0;

  // --- profile and counters ---
  /// Stores the five synced values at once; renders from the account after it (nullopt when the
  /// account is unknown, nothing stored).
  virtual StoredAnswer UploadProfile(const std::string& id, const ProfileFields& fields, const OnceKey& once,
                                     const Render<std::optional<AccountRecord>>& render) = 0;
  /// Adds a signed change to one counter, refusing a result outside the int range.
  virtual StoredAnswer AddToCounter(const std::string& id, Counter counter, int delta, const OnceKey& once,
                                    const Render<ChangeOutcome>& render) = 0;
  /// Adds a signed change to the money balance, refusing an overdraft and a result past the int range.
  virtual StoredAnswer ChangeMoney(const std::string& id, int delta, const OnceKey& once,
                                   const Render<ChangeOutcome>& render) = 0;
  /// Counts one win (true) or one loss, refusing a count past the int range.
  virtual StoredAnswer RecordWinLose(const std::string& id, bool win, const OnceKey& once,
                                     const Render<WinLoseOutcome>& render) = 0;

  // --- ad cooldowns ---
  /// The account's cooldown rows, ordered by key.
  [[nodiscard]] virtual std::vector<CooldownRow> Cooldowns(const std::string& id) = 0;
  /// Sets (or adds) one cooldown row; false when the account is unknown.
  virtual bool SetCooldown(const std::string& id, const CooldownRow& row) = 0;
  /// An interstitial report: sets the row and renders from the account's rows after it.
  virtual StoredAnswer ReportInterstitial(const std::string& id, const CooldownRow& row, const OnceKey& once,
                                          const Render<std::vector<CooldownRow>>& render) = 0;

  // --- rewarded videos ---
  /// Stores the announcement of a rewarded video, replacing an earlier unconfirmed one.
  virtual StoredAnswer AnnounceReward(const std::string& id, const PendingReward& reward, const OnceKey& once,
                                      const Render<bool>& render) = 0;
  /// A reward poll at `now`: confirms a due announcement exactly once (pays, starts the cooldown,
  /// removes the announcement) even when polls arrive concurrently.
  virtual RewardPoll PollReward(const std::string& id, std::int64_t now) = 0;

  // --- purchases ---
  /// A verification: a new token is stored as pending until its dueAt; the first verification at
  /// or after dueAt completes it and grants gems and coin; a token completed before, or one of
  /// another account, is "FAILED".
  virtual StoredAnswer VerifyPurchase(const std::string& id, const PurchaseInput& input, const OnceKey& once,
                                      const Render<PurchaseOutcome>& render) = 0;

  // --- tracking ---
  /// Stores one tracking report of an account.
  virtual StoredAnswer RecordTracking(const std::string& id, const TrackingReport& report, const OnceKey& once,
                                      const Render<bool>& render) = 0;
  /// The stored reports of an account, oldest first.
  [[nodiscard]] virtual std::vector<TrackingReport> TrackingReports(const std::string& id) = 0;

  // --- admin control rows (read by every running server per request) ---
  /// Makes the next request of `method` to `path` answer `status` (replacing an earlier row of it).
  virtual void SetFailNext(const std::string& method, const std::string& path, int status) = 0;
  /// Every request waits `ms` milliseconds before being answered (0 turns it off).
  virtual void SetLatency(int ms) = 0;
  /// What the control rows ask of a request; a fail-next row is consumed by exactly one request.
  virtual RequestControl TakeRequestControl(const std::string& method, const std::string& path) = 0;
};

}  // namespace devserver
