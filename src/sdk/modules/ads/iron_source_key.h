#pragma once
// Mediation keys delivered with the profile.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct IronSourceKey {
  std::string banner;
  std::string interstitial;
  std::string reward;
  std::string appId;

  /// Log form: "banner = …,interstitial = …,reward = …appId = …".
  [[nodiscard]] std::string ToString() const;
};

/// Fills the members by name; absent or null members stay empty; a wrong type throws.
void from_json(const engine::Json& json, IronSourceKey& key);
void to_json(engine::Json& json, const IronSourceKey& key);

}  // namespace zunbo
