/*
 * Lists the shop and verifies purchases. The verify handler itself answers FAILED when product or
 * package does not fit, and leaves the token's state to the store, whose outcome StatusName()
 * turns into text.
 */
#include "devserver/http/shop_routes.h"

#include "devserver/http/api_envelope.h"

namespace devserver {

using engine::Json;

const char* ShopRoutes::StatusName(PurchaseStatus status) {
  switch (status) {
    case PurchaseStatus::Pending: return "PENDING";
    case PurchaseStatus::Completed: return "COMPLETED";
    // Shares the final return, so the result is never null.
    case PurchaseStatus::Failed: break;
  }
  return "FAILED";
}

void ShopRoutes::Install(RouteTable& table, DevServerContext& context) {
  table.Add("GET", "/api/v1/shop", true, [&context](const ApiRequest& request) {
    return ApiEnvelope::Got(Json{{"items", context.shop.Items(request.account->gamePackageId)}});
  });
  table.Add("POST", "/api/v1/shop/verify", true, [&context](const ApiRequest& request) {
    const auto token = ApiEnvelope::TextMember(request.body, "purchaseToken", 4096);
    if (!token || token->empty()) return ApiEnvelope::BadRequest("purchaseToken is required (at most 4096 bytes)");
    // A missing productId becomes "", which no catalog item can have, so it ends as FAILED. A
    // missing packageName skips the package check instead.
    const auto productId = ApiEnvelope::TextMember(request.body, "productId").value_or("");
    const auto packageName = ApiEnvelope::TextMember(request.body, "packageName").value_or("");
    const auto failed = [] { return ApiEnvelope::Updated(Json{{"status", "FAILED"}}); };
    const ShopCatalog::Product* product = context.shop.Find(productId);
    if (!product) return failed();
    if (!packageName.empty() && packageName != request.account->gamePackageId) return failed();
    // Gems and coins come from the catalog, not from the request. Received at 1000 with a delay of
    // 4, the purchase is due at 1004.
    const PurchaseInput input{
        *token, productId, packageName, product->gem, product->coin, request.now, request.now + context.purchaseDelay};
    return context.store.VerifyPurchase(request.account->id, input, request.once, [](const PurchaseOutcome& outcome) {
      return ApiEnvelope::Updated(Json{{"status", StatusName(outcome.status)}});
    });
  });
}

}  // namespace devserver
