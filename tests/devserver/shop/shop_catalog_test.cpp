/*
 * Checks how a JSON list of products becomes a ShopCatalog: which members are filled in, which
 * products can be looked up and which lists are refused. FromJson returns either a catalog or an
 * error text, so a test checks ok() before it reads the value.
 */
#include "devserver/shop/shop_catalog.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

using devserver::ShopCatalog;
using engine::Json;

TEST(ShopCatalog, FillsTheRecordsMembersAndFindsActiveProducts) {
  const auto shop = ShopCatalog::FromJson(Json::parse(R"({"items": [
      {"packageId": "gems", "reward": {"gem": 50}, "price": {"amount": 1.99, "currency": "EUR"}},
      {"packageId": "old", "reward": {"coin": 5}, "price": {"amount": 0, "currency": "EUR"}, "isActive": false}]})"));
  ASSERT_TRUE(shop.ok()) << shop.error();
  // The game package is not part of the shop's JSON; the caller passes it in and it is written
  // into each listed item.
  const Json items = shop.value().Items("com.p");
  ASSERT_EQ(items.size(), 2u);
  std::vector<std::string> members;
  // Collected in iteration order, so the comparison below fixes the order of the members as well
  // as their names.
  for (const auto& [key, value] : items[0].items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"reward", "price", "sortOrder", "isActive", "_id", "gamePackageId",
                                               "packageId", "name", "platform", "createdAt", "updatedAt", "id"}));
  EXPECT_EQ(items[0]["gamePackageId"], "com.p");
  ASSERT_NE(shop.value().Find("gems"), nullptr);
  EXPECT_EQ(shop.value().Find("gems")->gem, 50);
  // An inactive product is still listed, which is why Items gives 2, but Find treats it as absent.
  EXPECT_EQ(shop.value().Find("old"), nullptr);
  EXPECT_EQ(ShopCatalog::Default().products().size(), 3u);
}

struct BadShop {
  const char* name;
  const char* json;
  const char* says;
};

class ShopCatalogRefusal : public testing::TestWithParam<BadShop> {};

// Each text is valid JSON, so the parse succeeds and the refusal comes from the catalog's own
// checks, as an error value and not as an exception.
TEST_P(ShopCatalogRefusal, NamesTheItemAndWhatIsWrong) {
  const auto shop = ShopCatalog::FromJson(Json::parse(GetParam().json));
  ASSERT_FALSE(shop.ok());
  EXPECT_NE(shop.error().find(GetParam().says), std::string::npos) << shop.error();
}

// Most rows use a bare array, where the test above wraps it in "items"; both forms are read. Each
// row breaks one rule. The duplicate row gets past its empty rewards, so an empty reward is no
// error in itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopCatalogRefusal,
    testing::Values(
        BadShop{"NotAList", R"({"x": 1})", "array of items"},
        BadShop{"NoPackageId", R"([{"reward": {"gem": 1}, "price": {"amount": 1, "currency": "USD"}}])", "packageId"},
        BadShop{"NegativeGems",
                R"([{"packageId": "a", "reward": {"gem": -1}, "price": {"amount": 1, "currency": "USD"}}])", "gem"},
        BadShop{"GemsPastBound",
                R"([{"packageId": "a", "reward": {"gem": 1000000001}, "price": {"amount": 1, "currency": "USD"}}])",
                "gem"},
        BadShop{"NegativePrice",
                R"([{"packageId": "a", "reward": {"gem": 1}, "price": {"amount": -1, "currency": "USD"}}])", "price"},
        BadShop{"TwiceTheSameId",
                R"([{"packageId": "a", "reward": {}, "price": {"amount": 1, "currency": "USD"}},
                    {"packageId": "a", "reward": {}, "price": {"amount": 1, "currency": "USD"}}])",
                "appears twice"},
        BadShop{"NameNotText",
                R"([{"packageId": "a", "name": 5, "reward": {}, "price": {"amount": 1, "currency": "USD"}}])",
                "\"name\" needs a text"}),
    support::CaseName);

}  // namespace
