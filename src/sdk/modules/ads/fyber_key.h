#pragma once
// Fyber offerwall settings delivered with the profile.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct FyberKey {
  std::string appId;

  /// Log form: "key = " + appId.
  [[nodiscard]] std::string ToString() const;
};

void from_json(const engine::Json& json, FyberKey& key);
void to_json(engine::Json& json, const FyberKey& key);

}  // namespace zunbo
