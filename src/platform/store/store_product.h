#pragma once
// The store's record of one product: what it is, what it costs in the buyer's currency, and,
// on a delivered purchase, the transaction and its receipt.
#include <string>

#include "platform/store/store_product_definition.h"

namespace platform {

struct StoreProduct {
  StoreProductDefinition definition;
  /// Whether the store sells it to this buyer now.
  bool availableToPurchase = false;
  /// The price as the store shows it ("1,99 €").
  std::string localizedPriceString;
  /// The price as a number in the buyer's currency.
  double localizedPrice = 0;
  /// ISO 4217 code of the buyer's currency ("EUR").
  std::string isoCurrencyCode;
  std::string localizedTitle;
  /// The store's transaction id; empty unless this record comes with a purchase.
  std::string transactionID;
  /// The purchase receipt (JSON text); empty unless this record comes with a purchase.
  std::string receipt;

  [[nodiscard]] const std::string& id() const { return definition.id; }
  [[nodiscard]] bool hasReceipt() const { return !receipt.empty(); }
};

}  // namespace platform
