#pragma once
// The shop screen's products for real money: the server's shop list shown as buttons (what a pack
// gives and its price in the store), each starting a store purchase that the server verifies.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "sdk/iap/zunbo_shop.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

/// The product area of the shop screen. Once the player is logged in, the first time the shop
/// shows it fetches the server's shop list, starts the store with those products and fills its
/// buttons with the active products in their sort order; buttons without a product stay hidden.
/// A purchase the server verified brings its gems with a profile reload (the currency bar flies
/// them); the client grants nothing itself.
class ShopProducts : public engine::Component {
 public:
  /// Text of the notice for a purchase that did not go through (other than one the buyer cancelled).
  static constexpr const char* kPurchaseFailed = "The purchase did not go through.";
  /// Text of the notice for a purchase still waiting for its payment after kPurchaseWaitSeconds.
  static constexpr const char* kPurchasePending =
      "The purchase is waiting for its payment. Its gems arrive once it is settled.";
  /// Longest wait for a purchase's outcome behind the busy overlay, in seconds of unscaled time: a
  /// payment the store defers (cash, a parent's approval) may take days.
  static constexpr double kPurchaseWaitSeconds = 120.0;

  /// Horizontal distance between the centres of two product buttons; the buttons in use are
  /// centred on the screen as a row.
  static constexpr float kSlotSpacing = 360.0f;

  /// The product buttons and their labels, slot by slot (the layout makes them).
  std::vector<engine::Button*> buttons;
  std::vector<engine::Text*> labels;

  /// The price as the store would show it when it has no text of its own: "$0.99" for US dollars,
  /// else "0.99 EUR".
  [[nodiscard]] static std::string PriceText(double amount, const std::string& currency);
  /// A product's button text: what it gives ("100 GEMS", "5K COINS", both joined by " + ") and
  /// its price.
  [[nodiscard]] static std::string Caption(const zunbo::ZunboShop& product, const std::string& price);

  /// The products on the buttons, slot by slot.
  [[nodiscard]] const std::vector<zunbo::ZunboShop>& Products() const { return products_; }
  /// Whether the list was fetched and the store started.
  [[nodiscard]] bool IsLoaded() const { return loaded_; }

  /// Buys the product of a slot: no connection gives the no-connection notice; else behind the
  /// busy overlay the store purchase, then on success the profile reload that brings its gems;
  /// a failure other than the buyer's cancel gives kPurchaseFailed; an outcome that has not come
  /// after kPurchaseWaitSeconds gives kPurchasePending and frees the screen. A purchase that
  /// succeeds while none is awaited here (settled later, or delivered again at the store's start)
  /// reloads the profile too.
  engine::Task<> BuyAsync(std::size_t slot);
  /// Click entry of a slot's button.
  void OnClickProduct(std::size_t slot) { BuyAsync(slot).Forget(); }

 protected:
  /// The first showing after a login loads the products.
  void OnEnable() override;

 private:
  engine::Task<> LoadAsync();
  void Fill();
  /// The reload that brings a verified purchase's gems, which the currency bar flies in.
  static engine::Task<> ReloadForGemsAsync();

  std::vector<zunbo::ZunboShop> products_;
  bool loading_ = false;
  bool loaded_ = false;
  /// A purchase's outcome is awaited by BuyAsync (which then reloads the profile itself).
  bool awaiting_ = false;
};

}  // namespace game
