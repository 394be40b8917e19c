/*
 * Carries the offerwall record to and from JSON under its two member names.
 */
#include "sdk/modules/ads/tap_joy_key.h"

#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {

// Leaves tOffer out, so records differing only there print alike.
std::string TapJoyKey::ToString() const { return "key = " + key; }

void from_json(const engine::Json& json, TapJoyKey& key) {
  key.key = JsonValueReader::String(json, "key");
  key.tOffer = JsonValueReader::String(json, "tOffer");
}

void to_json(engine::Json& json, const TapJoyKey& key) {
  json = engine::Json{{"key", key.key}, {"tOffer", key.tOffer}};
}

}  // namespace zunbo
