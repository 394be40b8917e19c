/*
 * Carries the settings record to and from a JSON object whose one member is "appId", and formats
 * it for logs.
 */
#include "sdk/modules/ads/fyber_key.h"

#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {

std::string FyberKey::ToString() const { return "key = " + appId; }

void from_json(const engine::Json& json, FyberKey& key) { key.appId = JsonValueReader::String(json, "appId"); }

void to_json(engine::Json& json, const FyberKey& key) { json = engine::Json{{"appId", key.appId}}; }

}  // namespace zunbo
