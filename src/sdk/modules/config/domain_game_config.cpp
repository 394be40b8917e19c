/*
 * Loads the domain asset by name and hands the parsed document to FromJson, which builds the
 * config. Both report failure through the log and an empty optional.
 */
#include "sdk/modules/config/domain_game_config.h"

#include "engine/base/log.h"
#include "engine/io/resources.h"

namespace zunbo {

std::optional<DomainGameConfig> DomainGameConfig::Load(const std::string& name) {
  auto json = engine::Resources::LoadJson(name);
  if (!json) {
    engine::Log::Error("DomainGameConfig: asset \"" + name + "\" not found");
    return std::nullopt;
  }
  return FromJson(*json);
}

std::optional<DomainGameConfig> DomainGameConfig::FromJson(const engine::Json& json) {
  try {
    DomainGameConfig config;
    // An absent or null member is no failure: the config is returned with its default fields.
    if (auto it = json.find("DomainConfig"); it != json.end() && !it->is_null()) {
      config.DomainConfig = it->get<DomainConfigData>();
    }
    return config;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DomainGameConfig: malformed asset: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace zunbo
