/*
 * Builds the profile JSON from a stored account, with cooldowns turned into seconds left and
 * stored times into ISO text.
 */
#include "devserver/http/profile_json.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace devserver {

using engine::Json;

Json ProfileJson::Countdown(const std::vector<CooldownRow>& cooldowns, std::int64_t now) {
  Json table = Json::object();
  // An expired key stays in the table with 0 instead of vanishing: at now 1000, an expiresAt of
  // 1120 gives 120 and one of 1000 gives 0.
  for (const CooldownRow& row : cooldowns) table[row.key] = row.expiresAt > now ? row.expiresAt - now : 0;
  return table;
}

std::string ProfileJson::IsoTime(std::int64_t unixSeconds) {
  const auto t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  // gmtime_r fills the local tm, where gmtime would share one static buffer between request
  // threads.
  gmtime_r(&t, &tm);
  std::ostringstream out;
  // The input has whole seconds only, so the milliseconds are fixed text: 0 gives
  // "1970-01-01T00:00:00.000Z".
  out << std::put_time(&tm, "%Y-%m-%dT%H:%M:%S.000Z");
  return out.str();
}

Json ProfileJson::Profile(const AccountRecord& account, const std::vector<CooldownRow>& cooldowns, std::int64_t now,
                          const Json& gameConfig) {
  Json data = Json::object();
  data["gamePackageId"] = account.gamePackageId;
  data["gameId"] = 1;
  data["deviceId"] = account.deviceId;
  // An account without an adsId still sends the member, as null.
  data["adsId"] = account.adsId ? Json(*account.adsId) : Json();
  data["platform"] = 0;
  data["gameConfig"] = gameConfig;
  data["locked"] = false;
  data["coin"] = account.coin;
  data["money"] = account.money;
  data["exp"] = account.exp;
  data["levelMapCurrent"] = account.levelMapCurrent;
  data["highRecord"] = account.highRecord;
  data["gameData"] = account.gameData;
  data["win"] = account.win;
  data["lose"] = account.lose;
  data["buyNoAds"] = false;
  data["firstRewardAd"] = account.firstRewardAd;
  data["adsCountdown"] = Countdown(cooldowns, now);
  data["ironSource"] = Json{{"appId", kSimulatedIronSourceAppKey}};
  // Only a boolean true adds "adMob"; a 1 or a text "true" in the configuration leaves the member
  // out.
  const auto offered = gameConfig.find("firstRewardAdStatus");
  if (offered != gameConfig.end() && offered->is_boolean() && offered->get<bool>())
    data["adMob"] = Json{{"firstRewardAdStatus", true}};
  data["_id"] = account.id;
  data["createdAt"] = IsoTime(account.createdAt);
  data["lastLogin"] = IsoTime(account.lastLogin);
  data["__v"] = 0;
  data["id"] = account.id;
  return data;
}

}  // namespace devserver
