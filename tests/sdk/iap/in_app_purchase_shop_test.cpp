/*
 * Fetches the shop list through the purchase flow and checks how the server's JSON becomes
 * ZunboShop records and which answers are refused as a whole. Listing depends only on the login
 * made in SetUp, so no test here starts the store. Tests that replace items, patch the answer or
 * stop the server are TEST_Fs using server(); the others run against both servers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "sdk/iap/iap_fixture.h"
#include "sdk/iap/in_app_purchase.h"

namespace zunbo {
namespace {

using engine::Json;

class InAppPurchaseShopTest : public support::IapBothServersTest {
 protected:
  ZunboShopResult List() { return Await(iap_->GetListShop()); }
};

TEST_P(InAppPurchaseShopTest, ReadsEveryShopRecordByItsMemberNames) {
  const ZunboShopResult result = List();

  ASSERT_TRUE(result.isSuccess) << result.message;
  ASSERT_EQ(result.shops.size(), 2u);
  const ZunboShop& shop = result.shops[0];
  EXPECT_EQ(shop.Reward.Coin, 0);
  EXPECT_EQ(shop.Reward.Gem, 100);
  EXPECT_DOUBLE_EQ(shop.Price.Amount, 0.99);
  EXPECT_EQ(shop.Price.Currency, "USD");
  EXPECT_EQ(shop.SortOrder, 1);
  EXPECT_TRUE(shop.IsActive);
  EXPECT_EQ(shop.InternalId, "shop-gem_pack_small");
  EXPECT_EQ(shop.GamePackageId, "com.zunbo.test");
  // PackageId is the id the store sells the pack under; Id and InternalId both carry the server's
  // own record id.
  EXPECT_EQ(shop.PackageId, kSmall);
  EXPECT_EQ(shop.Name, "Small gem pack");
  EXPECT_EQ(shop.Platform, "android");
  EXPECT_EQ(shop.CreatedAt, "2024-01-01T00:00:00.000Z");
  EXPECT_EQ(shop.UpdatedAt, "2024-01-02T00:00:00.000Z");
  EXPECT_EQ(shop.Id, "shop-gem_pack_small");
  EXPECT_EQ(result.shops[1].Reward.Gem, 600);
  EXPECT_EQ(backend().RequestsTo("/api/v1/shop", "GET").at(0).body, "");
}

TEST_F(InAppPurchaseShopTest, RefusesAListWithAMalformedOrOutOfRangeProductNamingTheMember) {
  struct Case {
    Json item;
    const char* member;
  };
  // Each item has a single flaw. The gem amount 2147483648 is one more than a 32-bit integer can
  // hold, and 1.5 shows that a fraction is refused and not rounded.
  const std::vector<Case> cases = {
      {{{"reward", {{"gem", 2147483648LL}}}}, "gem"},
      {{{"reward", {{"coin", -5}}}}, "coin"},
      {{{"reward", "lots"}}, "reward"},
      {{{"price", {{"amount", "cheap"}}}}, "amount"},
      {{{"price", {{"amount", -0.5}}}}, "amount"},
      {{{"sortOrder", 1.5}}, "sortOrder"},
      {{{"isActive", "sometimes"}}, "isActive"},
      {"not an object", "not an object"},
  };
  for (const auto& c : cases) {
    // The first item is valid with nothing but a package id, so the faulty one has index 1,
    // counted from 0, and the message must say "shop item 1". The list must still come back empty:
    // one bad item rejects its valid neighbour too.
    server().SetShopItems(Json::array({Json{{"packageId", kSmall}}, c.item}));
    const ZunboShopResult result = List();
    EXPECT_FALSE(result.isSuccess) << c.item.dump();
    EXPECT_TRUE(result.shops.empty()) << c.item.dump();
    EXPECT_NE(result.message.find("shop item 1"), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(c.member), std::string::npos) << result.message;
  }
}

TEST_F(InAppPurchaseShopTest, AnAnswerWithoutItemsOrNoAnswerFailsWithTheReason) {
  server().SetAnswerPatch("/api/v1/shop", {{"data", {{"items", nullptr}}}});
  ZunboShopResult result = List();
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(result.message, "the shop answer has no \"data\".\"items\" list");

  server().Stop();
  result = List();
  EXPECT_FALSE(result.isSuccess);
  // Only the presence of a text is checked, as its wording comes from the transport.
  EXPECT_FALSE(result.message.empty()) << "no transport error text";
}

TEST_P(InAppPurchaseShopTest, TheOfflineServerListsAnEmptyShop) {
  // Switched after the login, so only the listing is answered offline. An empty shop is a success,
  // unlike an answer with no list.
  config().isFakeServer = true;
  const ZunboShopResult result = List();
  EXPECT_TRUE(result.isSuccess) << result.message;
  EXPECT_TRUE(result.shops.empty());
}

SDK_SUITE_ON_BOTH_SERVERS(InAppPurchaseShopTest);

}  // namespace
}  // namespace zunbo
