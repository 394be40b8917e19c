/*
 * Remembers granted purchases as digests in one JSON array in the local save. Each call reads the
 * array afresh, so no copy in memory can go stale.
 */
#include "sdk/iap/purchase_ledger.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/crypto/crypto.h"
#include "sdk/modules/save/data_save.h"

namespace zunbo {

std::string PurchaseLedger::Digest(const std::string& purchaseKey) {
  namespace crypto = engine::crypto;
  // The fixed key makes a token give the same digest in every run; changing it would orphan the
  // saved entries.
  return crypto::ToHex(crypto::HmacSha256(crypto::ToBytes("zunbo.iap.ledger"), crypto::ToBytes(purchaseKey)));
}

std::vector<std::string> PurchaseLedger::Entries() {
  const std::string text = DataSave::GetString(kSaveKey);
  if (text.empty()) return {};
  const engine::Json parsed = engine::Json::parse(text, nullptr, false);
  std::vector<std::string> entries;
  if (!parsed.is_array()) {
    engine::Log::Error("IAP: the ledger of granted purchases is unreadable and starts again empty");
    return entries;
  }
  // Entries that are not text are skipped and the rest kept.
  for (const auto& entry : parsed)
    if (entry.is_string()) entries.push_back(entry.get<std::string>());
  return entries;
}

bool PurchaseLedger::IsGranted(const std::string& purchaseKey) {
  if (purchaseKey.empty()) return false;
  const auto entries = Entries();
  return std::find(entries.begin(), entries.end(), Digest(purchaseKey)) != entries.end();
}

bool PurchaseLedger::Grant(const std::string& purchaseKey) {
  if (purchaseKey.empty()) return true;
  auto entries = Entries();
  const std::string digest = Digest(purchaseKey);
  // Already recorded counts as success, without another write.
  if (std::find(entries.begin(), entries.end(), digest) != entries.end()) return true;
  entries.push_back(digest);
  // New digests go at the end, so the oldest drop first: 257 entries lose one.
  if (entries.size() > kMaxEntries) entries.erase(entries.begin(), entries.end() - kMaxEntries);
  return DataSave::SetString(kSaveKey, engine::Json(entries).dump());
}

}  // namespace zunbo
