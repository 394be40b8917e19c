/*
 * Turns one JSON object of the shop list into a ZunboShop, reading the nested reward and price
 * objects first and the flat members after them. A missing nested object is read as an empty one,
 * and a malformed value throws, so no partly filled product leaves FromJson.
 */
#include "sdk/iap/zunbo_shop.h"

#include <cmath>
#include <stdexcept>

#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {
namespace {

using R = JsonValueReader;

const engine::Json& ObjectMember(const engine::Json& json, const char* name) {
  // Static because the function returns a reference, which must outlive the call. Without
  // "reward", both counts are looked up in this empty object and come out as 0.
  static const engine::Json empty = engine::Json::object();
  const engine::Json* member = R::Member(json, name);
  if (!member) return empty;
  if (!member->is_object()) throw std::invalid_argument(std::string("member \"") + name + "\" is not an object");
  return *member;
}

int Count(const engine::Json& object, const char* name) {
  const int value = R::Int(object, name);
  // Zero is a valid count: 0 passes, -1 throws.
  if (value < 0)
    throw std::invalid_argument(std::string("member \"") + name + "\" is negative: " + std::to_string(value));
  return value;
}

}  // namespace

ZunboShop ZunboShop::FromJson(const engine::Json& json) {
  if (!json.is_object()) throw std::invalid_argument("a shop product is not an object: " + json.dump());
  ZunboShop shop;
  const engine::Json& reward = ObjectMember(json, "reward");
  shop.Reward.Coin = Count(reward, "coin");
  shop.Reward.Gem = Count(reward, "gem");
  const engine::Json& price = ObjectMember(json, "price");
  // Without "amount" the block is skipped and the default price stays; 0 is accepted, -0.5 throws.
  if (const engine::Json* amount = R::Member(price, "amount")) {
    const auto value = R::ToFloating<double>(*amount);
    if (!value || *value < 0) throw std::invalid_argument("member \"amount\" is not a price: " + amount->dump());
    shop.Price.Amount = *value;
  }
  shop.Price.Currency = R::String(price, "currency");
  shop.SortOrder = R::Int(json, "sortOrder");
  shop.IsActive = R::Bool(json, "isActive");
  shop.InternalId = R::String(json, "_id");
  shop.GamePackageId = R::String(json, "gamePackageId");
  shop.PackageId = R::String(json, "packageId");
  shop.Name = R::String(json, "name");
  shop.Platform = R::String(json, "platform");
  shop.CreatedAt = R::String(json, "createdAt");
  shop.UpdatedAt = R::String(json, "updatedAt");
  shop.Id = R::String(json, "id");
  return shop;
}

}  // namespace zunbo
