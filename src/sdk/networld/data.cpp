/*
 * Writes a login record into a JSON object, one key per field; zero, empty and null values are
 * written too, so the set of keys stays the same.
 */
#include "sdk/networld/data.h"

namespace zunbo {

void to_json(engine::Json& j, const Data& d) {
  // Starting from a new object drops whatever j held before.
  j = engine::Json::object();
  j["accessToken"] = d.accessToken;
  j["timeExpired"] = d.timeExpired;
  j["gamePackageId"] = d.gamePackageId;
  j["gameId"] = d.gameId;
  j["deviceId"] = d.deviceId;
  j["adsId"] = d.adsId;
  j["platform"] = d.platform;
  j["gameConfig"] = d.gameConfig;
  j["locked"] = d.locked;
  j["coin"] = d.coin;
  j["money"] = d.money;
  j["exp"] = d.exp;
  j["levelMapCurrent"] = d.levelMapCurrent;
  j["gameData"] = d.gameData;
  j["win"] = d.win;
  j["lose"] = d.lose;
  j["_id"] = d._id;
  j["createdAt"] = d.createdAt;
  j["lastLogin"] = d.lastLogin;
  j["__v"] = d.__v;
  j["id"] = d.id;
}

}  // namespace zunbo
