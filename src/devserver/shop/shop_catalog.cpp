/*
 * Holds the products the shop sells, read from JSON. FromFile() parses a file and passes it to
 * FromJson(), which lets ReadItem() check each item and fill its gaps; the first bad item refuses
 * the whole shop. Default() sends the built-in packs down the same path. A Product keeps its
 * rewards as plain numbers for verification, beside the full JSON item that Items() lists.
 */
#include "devserver/shop/shop_catalog.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace devserver {
namespace {

using engine::Json;

// Stands in for "createdAt" and "updatedAt" where an item has none; being fixed, it keeps the list
// the same from run to run.
constexpr const char* kStamp = "2024-01-01T00:00:00.000Z";

// Leaves out the ids, platform and times, which ReadItem() fills in: "gem_pack_small" gets the _id
// "shop-gem_pack_small".
Json GemPack(const std::string& packageId, const std::string& name, int gem, double amount, int sortOrder) {
  return Json{{"reward", {{"coin", 0}, {"gem", gem}}},
              {"price", {{"amount", amount}, {"currency", "USD"}}},
              {"sortOrder", sortOrder},
              {"isActive", true},
              {"packageId", packageId},
              {"name", name}};
}

/// A reward member: absent is 0, else a whole number from 0 to kMaxReward.
engine::Result<int> RewardAmount(const Json& reward, const char* member) {
  const auto it = reward.find(member);
  if (it == reward.end()) return engine::Result<int>::Ok(0);
  // Compared as long long, before the narrowing to int below: 4294967297 would otherwise turn into
  // 1 and pass. A number written 5.0 counts as a float and is refused.
  if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > ShopCatalog::kMaxReward) {
    return engine::Result<int>::Fail(std::string("\"reward\".\"") + member + "\" needs a whole number from 0 to " +
                                     std::to_string(ShopCatalog::kMaxReward) + ", not " + it->dump());
  }
  return engine::Result<int>::Ok(it->get<int>());
}

/// Checks one item and fills the members it leaves out.
engine::Result<ShopCatalog::Product> ReadItem(const Json& item, std::size_t index) {
  using Out = engine::Result<ShopCatalog::Product>;
  // Items are counted from 0 in the messages, so the first one is "item 0".
  const std::string where = "item " + std::to_string(index) + ": ";
  if (!item.is_object()) return Out::Fail(where + "is not an object");
  const auto id = item.find("packageId");
  // The id must not be empty: Find() and the duplicate check in FromJson() both go by it.
  if (id == item.end() || !id->is_string() || id->get<std::string>().empty()) {
    return Out::Fail(where + "needs a \"packageId\" (the store product id)");
  }
  ShopCatalog::Product product;
  product.packageId = id->get<std::string>();
  const auto reward = item.find("reward");
  if (reward == item.end() || !reward->is_object()) return Out::Fail(where + "needs a \"reward\" object");
  auto gem = RewardAmount(*reward, "gem");
  auto coin = RewardAmount(*reward, "coin");
  if (!gem) return Out::Fail(where + gem.error());
  if (!coin) return Out::Fail(where + coin.error());
  product.gem = gem.value();
  product.coin = coin.value();
  const auto price = item.find("price");
  // The order of these tests matters, as each guards the next: reading a missing member of a const
  // Json is undefined, and get<double>() throws on a value that is no number. An amount of 0 is
  // allowed.
  if (price == item.end() || !price->is_object() || !price->contains("amount") || !(*price)["amount"].is_number() ||
      !std::isfinite((*price)["amount"].get<double>()) || (*price)["amount"].get<double>() < 0 ||
      !price->contains("currency") || !(*price)["currency"].is_string()) {
    return Out::Fail(where + "needs a \"price\" with an \"amount\" of 0 or more and a \"currency\"");
  }
  // Types are checked here because item.value() below falls back to its default only for an absent
  // member and throws on one of the wrong type.
  for (const char* text : {"name", "platform", "_id", "id", "gamePackageId", "createdAt", "updatedAt"}) {
    if (item.contains(text) && !item[text].is_string()) return Out::Fail(where + "\"" + text + "\" needs a text");
  }
  if (item.contains("sortOrder") && !item["sortOrder"].is_number_integer())
    return Out::Fail(where + "\"sortOrder\" needs a whole number");
  if (item.contains("isActive") && !item["isActive"].is_boolean())
    return Out::Fail(where + "\"isActive\" needs true or false");
  // The record's member order, with defaults for what the file leaves out.
  const std::string internal = item.value("_id", "shop-" + product.packageId);
  // An item at index 1 with only packageId "gems", reward and price gets the _id and id
  // "shop-gems", the name "gems" and sortOrder 2. Its gamePackageId stays empty, which Items()
  // takes as "any package". Members not named here are dropped, though the price is carried over
  // whole.
  product.item = Json{{"reward", {{"coin", product.coin}, {"gem", product.gem}}},
                      {"price", *price},
                      {"sortOrder", item.value("sortOrder", static_cast<int>(index) + 1)},
                      {"isActive", item.value("isActive", true)},
                      {"_id", internal},
                      {"gamePackageId", item.value("gamePackageId", "")},
                      {"packageId", product.packageId},
                      {"name", item.value("name", product.packageId)},
                      {"platform", item.value("platform", "android")},
                      {"createdAt", item.value("createdAt", kStamp)},
                      {"updatedAt", item.value("updatedAt", kStamp)},
                      {"id", item.value("id", internal)}};
  return Out::Ok(std::move(product));
}

}  // namespace

ShopCatalog ShopCatalog::Default() {
  // The result is used without a check, so the built-in packs have to satisfy ReadItem() and have
  // distinct ids.
  auto shop = FromJson(Json::array({GemPack("gem_pack_small", "Small gem pack", 100, 0.99, 1),
                                    GemPack("gem_pack_medium", "Medium gem pack", 550, 4.99, 2),
                                    GemPack("gem_pack_large", "Large gem pack", 1200, 9.99, 3)}));
  return std::move(shop.value());
}

engine::Result<ShopCatalog> ShopCatalog::FromJson(const Json& items) {
  using Out = engine::Result<ShopCatalog>;
  // A pointer, so that either form, the bare array or the object around it, is read without a
  // copy.
  const Json* list = &items;
  if (items.is_object() && items.contains("items")) list = &items["items"];
  // An object without "items" ends up here too. An empty array passes and gives a shop that sells
  // nothing.
  if (!list->is_array()) return Out::Fail("the shop needs an array of items (or {\"items\": [...]})");
  ShopCatalog shop;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto product = ReadItem((*list)[i], i);
    if (!product) return Out::Fail(product.error());
    // insert() reports false for an id already present. Find() returns the first match, so a
    // second item of the same id could never be bought.
    if (!seen.insert(product.value().packageId).second) {
      return Out::Fail("item " + std::to_string(i) + ": \"packageId\" \"" + product.value().packageId +
                       "\" appears twice");
    }
    shop.products_.push_back(std::move(product.value()));
  }
  return Out::Ok(std::move(shop));
}

engine::Result<ShopCatalog> ShopCatalog::FromFile(const std::string& path) {
  using Out = engine::Result<ShopCatalog>;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Out::Fail("cannot read the shop file \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: malformed text yields a discarded value, tested next, instead
  // of a throw.
  const Json parsed = Json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded()) return Out::Fail("the shop file \"" + path + "\" is not JSON");
  auto shop = FromJson(parsed);
  // Puts the file in front of the item's message, as in: the shop file "shop.json": item 0: is not
  // an object.
  if (!shop) return Out::Fail("the shop file \"" + path + "\": " + shop.error());
  return shop;
}

// Lists inactive items too, with their "isActive" of false; only Find() leaves them out.
Json ShopCatalog::Items(const std::string& package) const {
  Json items = Json::array();
  for (const Product& product : products_) {
    // Works on a copy, so the package filled in for one caller does not stay in the catalog for
    // the next.
    Json item = product.item;
    if (item["gamePackageId"].get<std::string>().empty()) item["gamePackageId"] = package;
    items.push_back(std::move(item));
  }
  return items;
}

// Null for an unknown or inactive product, which purchase verification answers with FAILED. The
// pointer leads into products_, so it is good only while the catalog lives and its list is
// unchanged.
const ShopCatalog::Product* ShopCatalog::Find(const std::string& packageId) const {
  for (const Product& product : products_) {
    if (product.packageId == packageId && product.item["isActive"].get<bool>()) return &product;
  }
  return nullptr;
}

}  // namespace devserver
