#pragma once
// The server domains of one game package.
#include <optional>
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct DomainConfigData {
  std::string packageID;
  std::string devDomain;
  /// The SDK API base URL; nothing when the asset leaves it null.
  std::optional<std::string> prdDomain;
};

/// Reads the members by name; absent or null members stay empty. Throws on a wrong type.
void from_json(const engine::Json& json, DomainConfigData& data);
void to_json(engine::Json& json, const DomainConfigData& data);

}  // namespace zunbo
