#pragma once
// Tapjoy offerwall settings delivered with the profile.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct TapJoyKey {
  std::string key;
  /// Web address of the Tapjoy offer page.
  std::string tOffer;

  /// Log form: "key = …".
  [[nodiscard]] std::string ToString() const;
};

void from_json(const engine::Json& json, TapJoyKey& key);
void to_json(engine::Json& json, const TapJoyKey& key);

}  // namespace zunbo
