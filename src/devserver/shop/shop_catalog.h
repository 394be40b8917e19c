#pragma once
// The products the dev server sells, in the SDK's shop member names ("reward" {"coin", "gem"},
// "price" {"amount", "currency"}, "sortOrder", "isActive", "_id", "gamePackageId", "packageId",
// "name", "platform", "createdAt", "updatedAt", "id"). A shop file holds an array of such items
// (or {"items": [...]}); every item is checked when the file is read.
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/result.h"

namespace devserver {

class ShopCatalog {
 public:
  /// The largest reward of one product, in gems or coins.
  static constexpr int kMaxReward = 1000000000;

  /// One product as it is answered, with what a completed purchase grants.
  struct Product {
    std::string packageId;
    int gem = 0;
    int coin = 0;
    engine::Json item;  ///< the whole shop item
  };

  /// The shop of a run without --shop: three gem packs.
  [[nodiscard]] static ShopCatalog Default();
  /// Reads and checks a shop file; the error names the file and the item.
  [[nodiscard]] static engine::Result<ShopCatalog> FromFile(const std::string& path);
  /// Checks items already parsed.
  [[nodiscard]] static engine::Result<ShopCatalog> FromJson(const engine::Json& items);

  /// The "items" of the shop answer; an item without "gamePackageId" gets `package`.
  [[nodiscard]] engine::Json Items(const std::string& package) const;
  /// The active product of a store product id, or null.
  [[nodiscard]] const Product* Find(const std::string& packageId) const;
  [[nodiscard]] const std::vector<Product>& products() const { return products_; }

 private:
  std::vector<Product> products_;
};

}  // namespace devserver
