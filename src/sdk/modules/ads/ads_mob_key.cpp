#include "sdk/modules/ads/ads_mob_key.h"

#include "sdk/modules/helper/json_value_reader.h"

namespace zunbo {
namespace {

// The record's members under their JSON names, in the server's order; reading and writing walk
// this one list, so the two cannot drift apart.
template <class Key, class Visit>
void ForEachMember(Key& key, Visit&& visit) {
  visit("bannerId", key.bannerId);
  visit("interId", key.interId);
  visit("rewardedId", key.rewardedId);
  visit("nativeId", key.nativeId);
  visit("openId", key.openId);
  visit("minimumAdCountdown", key.minimumAdCountdown);
  visit("rewardedInterstitialKey", key.rewardedInterstitialKey);
  visit("rewardedInterstitialWaiting", key.rewardedInterstitialWaiting);
  visit("rewardedInterstitialCountdown", key.rewardedInterstitialCountdown);
  visit("firstRewardAdStatus", key.firstRewardAdStatus);
}

// One member, through the checked reader of its type.
void ReadMember(const engine::Json& json, const char* name, std::string& out) {
  out = JsonValueReader::String(json, name);
}
void ReadMember(const engine::Json& json, const char* name, int& out) { out = JsonValueReader::Int(json, name); }
void ReadMember(const engine::Json& json, const char* name, bool& out) { out = JsonValueReader::Bool(json, name); }

}  // namespace

void from_json(const engine::Json& json, AdsMobKey& key) {
  ForEachMember(key, [&json](const char* name, auto& member) { ReadMember(json, name, member); });
}

void to_json(engine::Json& json, const AdsMobKey& key) {
  json = engine::Json::object();
  ForEachMember(key, [&json](const char* name, const auto& member) { json[name] = member; });
}

}  // namespace zunbo
