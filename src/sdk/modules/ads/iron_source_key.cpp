/*
 * Reads the four mediation keys from JSON by name, writes them back under the same names, and
 * joins them into one log line.
 */
#include "sdk/modules/ads/iron_source_key.h"

#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {

std::string IronSourceKey::ToString() const {
  return "banner = " + banner + ",interstitial = " + interstitial + ",reward = " + reward + "appId = " + appId;
}

// Members are replaced one by one, so a throw at "reward" leaves the first two already changed.
void from_json(const engine::Json& json, IronSourceKey& key) {
  key.banner = JsonValueReader::String(json, "banner");
  key.interstitial = JsonValueReader::String(json, "interstitial");
  key.reward = JsonValueReader::String(json, "reward");
  key.appId = JsonValueReader::String(json, "appId");
}

void to_json(engine::Json& json, const IronSourceKey& key) {
  json = engine::Json{
      {"banner", key.banner}, {"interstitial", key.interstitial}, {"reward", key.reward}, {"appId", key.appId}};
}

}  // namespace zunbo
