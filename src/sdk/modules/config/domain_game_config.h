#pragma once
// The server-domain asset: one DomainConfigData. The HTTP component holds it and reads
// `prdDomain` as the SDK API base URL.
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "sdk/modules/config/domain_config_data.h"
#include "sdk/modules/helper/google_sheet_config_so.h"

namespace zunbo {

class DomainGameConfig : public GoogleSheetConfigSO<DomainConfigData> {
 public:
  /// Name of the authored asset (assets/DomainGameConfig.json).
  static constexpr const char* kResourceName = "DomainGameConfig";

  DomainConfigData DomainConfig;

  /// The asset under `name`: {"DomainConfig": {"packageID", "devDomain", "prdDomain"}}.
  /// A missing or malformed asset is logged and gives nothing.
  [[nodiscard]] static std::optional<DomainGameConfig> Load(const std::string& name = kResourceName);
  /// The same from an already parsed document; malformed content is logged and gives nothing.
  [[nodiscard]] static std::optional<DomainGameConfig> FromJson(const engine::Json& json);
};

}  // namespace zunbo
