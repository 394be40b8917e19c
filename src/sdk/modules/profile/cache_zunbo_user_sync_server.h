#pragma once
// The values of the last whole-profile upload attempt, so an unchanged profile is not sent again.
#include <string>

namespace zunbo {

class CacheZunboUserSyncServer {
 public:
  int Coin = 0;
  int Exp = 0;
  int HighRecord = 0;
  int LevelMapCurrent = 0;
  /// The game data in its uploaded (Base64) form.
  std::string GameData;

  /// False (and nothing changes) when all five equal the stored values; otherwise stores
  /// them and returns true.
  bool CheckAndUpdateCache(int newCoin, int newExp, int newHighRecord, int newLevelMapCurrent,
                           const std::string& newGameData) {
    if (newCoin == Coin && newExp == Exp && newHighRecord == HighRecord && newLevelMapCurrent == LevelMapCurrent &&
        newGameData == GameData) {
      return false;
    }
    Coin = newCoin;
    Exp = newExp;
    HighRecord = newHighRecord;
    LevelMapCurrent = newLevelMapCurrent;
    GameData = newGameData;
    return true;
  }
};

}  // namespace zunbo
