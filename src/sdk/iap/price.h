#pragma once
// A shop product's price as the server lists it.
#include <string>

namespace zunbo {

struct Price {
  double Amount = 0;     // "amount"
  std::string Currency;  // "currency"
};

}  // namespace zunbo
