/*
 * Fetches the server's shop list, starts the store with it and runs purchases from a fixed set of
 * buttons. LoadAsync filters, sorts and trims the list, waits for the store and only then hands it
 * to products_ and Fill. BuyAsync waits for an outcome or a deadline, and a success leads to a
 * profile reload that brings the gems. The awaiting_ flag divides that work: while it is set
 * BuyAsync does the reload, otherwise the onPurchaseResult callback does.
 */
#include "game/gameplay/ui/shop_products.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/async/task_awaiters.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/helper.h"
#include "game/gameplay/game_manager.h"
#include "game/mainmenu/player_ui_controller.h"
#include "game/popup/loading_manager.h"
#include "game/popup/notices.h"
#include "game/popup/popup_manager.h"
#include "sdk/iap/in_app_purchase.h"
#include "sdk/iap/zunbo_iap_manager.h"
#include "sdk/modules/zunbo_support.h"

namespace game {
namespace {

void Busy(bool show) {
  if (auto* loading = LoadingManager::Instance()) show ? loading->Show() : loading->Hide();
}

void Notice(const char* text) {
  if (auto* popups = PopupManager::Instance()) popups->ShowNotication(text);
}

}  // namespace

std::string ShopProducts::PriceText(double amount, const std::string& currency) {
  // NaN needs the isfinite test, since it would pass the comparison with 0. Such amounts show only
  // the currency code.
  if (!std::isfinite(amount) || amount < 0) return currency;
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", amount);
  return currency == "USD" ? std::string("$") + number : std::string(number) + " " + currency;
}

// A pack of 100 gems and 5000 coins at "$0.99" reads "100 GEMS + 5K COINS $0.99". One that gives
// neither falls back to the product's name.
std::string ShopProducts::Caption(const zunbo::ZunboShop& product, const std::string& price) {
  std::string gives;
  if (product.Reward.Gem > 0) gives = Helper::ToAbbreviateNumber(product.Reward.Gem) + " GEMS";
  if (product.Reward.Coin > 0)
    gives += (gives.empty() ? "" : " + ") + Helper::ToAbbreviateNumber(product.Reward.Coin) + " COINS";
  if (gives.empty()) gives = product.Name;
  return gives + " " + price;
}

void ShopProducts::OnEnable() {
  // loading_ stops a second load while one is running, and loaded_ stops a refetch later. Without
  // a login both stay false, so the next showing tries again.
  if (!loaded_ && !loading_ && zunbo::ZunboSupport::IsLoggeds()) LoadAsync().Forget();
}

engine::Task<> ShopProducts::LoadAsync() {
  loading_ = true;
  const engine::WeakRef<ShopProducts> self(this);
  auto list = zunbo::ZunboSupport::IAP().GetListShop();
  const zunbo::ZunboShopResult shop = co_await list;
  if (!self) co_return;
  if (!shop.isSuccess) {
    engine::Log::Error("ShopProducts: no shop list: " + shop.message);
    loading_ = false;
    co_return;  // tried again the next time the shop shows
  }
  std::vector<zunbo::ZunboShop> active;
  for (const zunbo::ZunboShop& product : shop.shops)
    if (product.IsActive && !product.PackageId.empty()) active.push_back(product);
  // The stable sort keeps the server's order among equal SortOrder values. It must precede the
  // trimming below, so that the products dropped are the last in sort order: with 6 products and 4
  // buttons, the last two.
  std::stable_sort(active.begin(), active.end(),
                   [](const zunbo::ZunboShop& a, const zunbo::ZunboShop& b) { return a.SortOrder < b.SortOrder; });
  if (active.size() > buttons.size()) {
    engine::Log::Info("ShopProducts: " + std::to_string(active.size() - buttons.size()) +
                      " products have no button and are not offered");
    active.resize(buttons.size());
  }
  // Purchases that succeed with nobody awaiting them here still bring their gems.
  zunbo::ZunboSupport::IAP().onPurchaseResult = [self](const zunbo::ZunboIAPResult& result) {
    if (result.isSuccess && self && !self->awaiting_) ReloadForGemsAsync().Forget();
  };
  std::vector<zunbo::IAPInitializeBuilder> builders;
  builders.reserve(active.size());
  for (const zunbo::ZunboShop& product : active)
    builders.push_back({product.PackageId, zunbo::ProductType::Consumable});
  // onPurchaseResult has to be set before this call, because the store may deliver earlier
  // purchases while it starts.
  zunbo::ZunboSupport::IAP().Initialize(builders);
  // The store answers later; the buttons show the prices it knows once it has.
  auto started = engine::WaitUntilAsync(
      [] {
        // A missing manager counts as finished, so the wait cannot hang on it. The wait ends when
        // initializing stops, whether or not it succeeded.
        const zunbo::ZunboIAPManager* manager = zunbo::ZunboIAPManager::Instance();
        return !manager || !manager->IsInitializing();
      },
      GetCancellationTokenOnDestroy());
  co_await started;
  // Until this point products_ is empty, so BuyAsync turns away every slot while the store is
  // still starting.
  products_ = std::move(active);
  loading_ = false;
  loaded_ = true;
  Fill();
}

void ShopProducts::Fill() {
  const zunbo::InAppPurchase& iap = zunbo::ZunboSupport::IAP();
  for (std::size_t slot = 0; slot < buttons.size(); ++slot) {
    engine::Button* button = buttons[slot];
    if (!button) continue;
    const bool used = slot < products_.size();
    button->gameObject()->SetActive(used);
    if (auto* rect = button->gameObject()->GetComponent<engine::RectTransform>(); rect && used) {
      engine::Vector2 at = rect->AnchoredPosition();
      // Three products sit at x -360, 0 and 360, two at -180 and 180; y keeps its layout value.
      // The used check above also keeps size() - 1 from wrapping around on an empty list.
      at.x = kSlotSpacing * (static_cast<float>(slot) - static_cast<float>(products_.size() - 1) / 2.0f);
      rect->SetAnchoredPosition(at);
    }
    if (!used || slot >= labels.size() || !labels[slot]) continue;
    const zunbo::ZunboShop& product = products_[slot];
    // The server's amount is only the fallback text, for when the store has no price of its own.
    const std::string price = iap.GetPrice(product.PackageId, PriceText(product.Price.Amount, product.Price.Currency));
    labels[slot]->SetText(Caption(product, price));
  }
}

engine::Task<> ShopProducts::BuyAsync(std::size_t slot) {
  if (slot >= products_.size()) co_return;
  if (!GameManager::IsOnline()) {
    Notice(Notices::kNoInternet);
    co_return;
  }
  // The id is copied because the component, and products_ with it, may be gone by the time the log
  // line below needs it.
  const std::string productId = products_[slot].PackageId;
  const engine::WeakRef<ShopProducts> self(this);
  awaiting_ = true;
  Busy(true);
  auto purchase = zunbo::ZunboSupport::IAP().Purchase(productId);
  // Unscaled time keeps the limit at 120 real seconds even when the game is paused or sped up.
  const double deadline = engine::Time::UnscaledTime() + kPurchaseWaitSeconds;
  // No cancellation token is passed, so the coroutine goes on if the shop is destroyed and still
  // takes the busy overlay down. Capturing purchase by reference works because it lives in this
  // coroutine's frame throughout the wait.
  auto outcome = engine::WaitUntilAsync(
      [&purchase, deadline] { return purchase.IsDone() || engine::Time::UnscaledTime() >= deadline; });
  co_await outcome;
  if (!purchase.IsDone()) {
    // Still waiting for its payment: the screen is freed; its outcome reaches onPurchaseResult.
    if (self) self->awaiting_ = false;
    Busy(false);
    Notice(kPurchasePending);
    co_return;
  }
  const zunbo::ZunboIAPResult result = purchase.Result();
  if (!result.isSuccess) {
    if (self) self->awaiting_ = false;
    Busy(false);
    engine::Log::Info("ShopProducts: the purchase of " + productId + " ended with " +
                      zunbo::ToString(result.purchaseFailureDescription));
    // A buyer who cancelled knows why nothing happened.
    if (result.purchaseFailureDescription != zunbo::PurchaseFailureReason::UserCancelled) Notice(kPurchaseFailed);
    co_return;
  }
  // awaiting_ stays set until this reload ends, so the callback does not start a second one for
  // the same purchase.
  auto reload = ReloadForGemsAsync();
  co_await reload;
  if (self) self->awaiting_ = false;
  Busy(false);
}

// Static and free of component state, so a reload can finish after the shop is gone. The bar is
// told to wait before the request starts, so it is ready when the new gem count arrives.
engine::Task<> ShopProducts::ReloadForGemsAsync() {
  // The server granted the pack; the reloaded profile brings the gems and the bar flies them.
  if (auto* bar = PlayerUIController::Instance()) bar->SetWaitEarnGem(true);
  auto reload = zunbo::ZunboSupport::RefreshUserAsync();
  (void)co_await reload;
}

}  // namespace game
