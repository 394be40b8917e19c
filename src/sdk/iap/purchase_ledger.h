#pragma once
// The purchases already granted, kept in the local save so that a purchase the store delivers
// again (after a restart, or twice in a row) is never granted a second time. Entries are keyed
// HMAC digests of the purchase token, never the token itself, and the ledger keeps the newest
// kMaxEntries of them.
#include <string>
#include <vector>

namespace zunbo {

class PurchaseLedger {
 public:
  /// The local-save key of the ledger (a JSON array of digests).
  static constexpr const char* kSaveKey = "__iapGranted";
  /// How many granted purchases the ledger remembers.
  static constexpr std::size_t kMaxEntries = 256;

  /// Whether the purchase with this token (or transaction id) was granted; false for an empty key.
  [[nodiscard]] static bool IsGranted(const std::string& purchaseKey);
  /// Records a grant (nothing for an empty key); false when the local save could not keep it.
  static bool Grant(const std::string& purchaseKey);

 private:
  [[nodiscard]] static std::string Digest(const std::string& purchaseKey);
  [[nodiscard]] static std::vector<std::string> Entries();
};

}  // namespace zunbo
