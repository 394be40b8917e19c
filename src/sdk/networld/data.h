#pragma once
// The data object of a login answer, as the offline server builds it.
#include <string>

#include "engine/base/json.h"

namespace zunbo {

struct Data {
  std::string accessToken;
  std::string timeExpired;  // ISO 8601 date-time
  std::string gamePackageId;
  int gameId = 0;
  std::string deviceId;
  engine::Json adsId;  // string, or null when there is no advertising id
  int platform = 0;
  engine::Json gameConfig = engine::Json::object();
  bool locked = false;
  int coin = 0;
  int money = 0;
  int exp = 0;
  int levelMapCurrent = 0;
  engine::Json gameData;  // string, or null when none was ever stored
  int win = 0;
  int lose = 0;
  std::string _id;
  std::string createdAt;
  std::string lastLogin;
  int __v = 0;
  std::string id;
};

/// Serialises under the member names, in declaration order.
void to_json(engine::Json& j, const Data& d);

}  // namespace zunbo
