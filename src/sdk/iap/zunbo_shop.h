#pragma once
// One product of the server's shop list, read by its JSON member names.
#include <string>

#include "engine/base/json.h"
#include "sdk/iap/price.h"
#include "sdk/iap/reward.h"

namespace zunbo {

struct ZunboShop {
  zunbo::Reward Reward;       // "reward"
  zunbo::Price Price;         // "price"
  int SortOrder = 0;          // "sortOrder"
  bool IsActive = false;      // "isActive"
  std::string InternalId;     // "_id"
  std::string GamePackageId;  // "gamePackageId"
  std::string PackageId;      // "packageId": the store product id
  std::string Name;           // "name"
  std::string Platform;       // "platform"
  std::string CreatedAt;      // "createdAt", ISO 8601 date-time
  std::string UpdatedAt;      // "updatedAt", ISO 8601 date-time
  std::string Id;             // "id"

  /// Reads one list element. Missing members keep their defaults; a member of the wrong kind, a
  /// reward below 0 or past the int range, or a price that is negative or not finite throws
  /// std::invalid_argument naming the member.
  [[nodiscard]] static ZunboShop FromJson(const engine::Json& json);
};

}  // namespace zunbo
