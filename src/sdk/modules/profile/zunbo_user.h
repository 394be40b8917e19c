#pragma once
// The one player profile of a run: the server's account record (identifiers, ad-network keys,
// remote game configuration, ad cooldowns) and the player's synced values (coin, money, exp,
// map level, high record, win/lose, the game's save blob, the no-ads and first-reward flags).
// Every change of a synced value is written at once to the local save (DataSave) and
// mirrored to the server later by the profile's server operations. Main thread only.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/delegate_list.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "sdk/modules/ads/ad_cooldown_helper.h"
#include "sdk/modules/ads/ads_mob_key.h"
#include "sdk/modules/ads/fyber_key.h"
#include "sdk/modules/ads/iron_source_key.h"
#include "sdk/modules/ads/tap_joy_key.h"
#include "sdk/modules/config/game_config_reader.h"
#include "sdk/modules/config/platform.h"
#include "sdk/modules/profile/cache_zunbo_user_sync_server.h"
#include "sdk/modules/profile/obscured_value.h"
#include "sdk/networld/zunbo_result_request.h"

namespace zunbo {

class ZunboUser {
 public:
  /// Local save keys owned by the profile (integers as decimal text, flags as 0 or 1).
  struct SaveKeys {
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Money = "Money";
    static constexpr const char* Exp = "Exp";
    static constexpr const char* LevelMapCurrent = "LevelMapCurrent";
    static constexpr const char* HighRecord = "HighRecord";
    static constexpr const char* GameData = "GameData";
    static constexpr const char* BuyNoAd = "BuyNoAd";
    static constexpr const char* FirstRewardAd = "FirstRewardAd";
  };

  /// The two calls the profile makes into its server mirroring: the automatic upload after a
  /// change (AutoSave) and the upload of all values after creation from server data
  /// (SaveAllAsync, not awaited). Installed once by the SDK; each does nothing while unset.
  struct ServerSync {
    std::function<void(ZunboUser&)> autoSave;
    std::function<void(ZunboUser&)> saveAll;
  };
  static void SetServerSync(ServerSync hooks);
  [[nodiscard]] static const ServerSync& GetServerSync();

  /// From the "data" object of a login or info answer: zeroed values, LoadUser(data), then
  /// the upload of all values (not awaited). isLocalData is false. Data that cannot be read
  /// whole is never uploaded: the record is then built from the local save instead
  /// (isLocalData true), as when there is no server.
  explicit ZunboUser(const engine::Json& data);
  /// Without server data: zeroed values, isLocalData true, then LoadDataLocal().
  ZunboUser();
  ZunboUser(const ZunboUser&) = delete;  // one profile per run; its cooldown loop refers to it
  ZunboUser& operator=(const ZunboUser&) = delete;

  // --- record fields (the JSON member each is read from in a comment) ---
  std::string _id;                                      // "id"
  std::string gamePackageId;                            // "gamePackageId"
  int gameId = 0;                                       // "gameId"
  std::string deviceId;                                 // "deviceId"
  std::string adsId;                                    // "adsId"; also the user id given to the mediation service
  zunbo::Platform platform = zunbo::Platform::Android;  // "platform"
  engine::Json gameConfig;                              // "gameConfig": remote game configuration
  bool locked = false;                                  // "locked": kept, nothing acts on it
  std::optional<TapJoyKey> tapJoy;                      // "tapJoy"; absent means no Tapjoy
  std::optional<FyberKey> fyber;                        // "fyber"; absent means no Fyber
  std::optional<IronSourceKey> ironSource;              // "ironSource"
  std::optional<AdsMobKey> adMob;                       // "adMob"
  AdCooldownHelper adCooldownHelper;                    // "adsCountdown"

  /// Fired with the new value after a change (the local save is written first).
  /// Handlers are kept in order, duplicates allowed; `-=` removes the last equal one.
  engine::DelegateList<void(int)> onChangeCoin, onChangeMoney, onChangeExp, onChangeLevelMapCurrent;
  engine::DelegateList<void(const std::string&)> onChangeGameData;
  engine::DelegateList<void(int)> onChangeHighRecord;
  /// Fired after server data has been loaded into the record.
  engine::DelegateList<void()> onReLoadUser;

  /// An automatic upload is pending.
  bool isRunAutoSave = false;
  /// Created empty; nothing reads or writes it.
  std::map<std::string, std::any> _datas;
  /// The record was built from the local save.
  bool isLocalData = false;
  /// Snapshot of the last uploaded values.
  CacheZunboUserSyncServer CacheDataSyncServer;

  // --- accessors ---
  [[nodiscard]] int Coin() const { return _coin; }
  /// Stores, writes "Coin" to the local save, requests the automatic upload, fires onChangeCoin.
  void SetCoin(int value);
  /// With isLocalData the local save's "Money" (logged as "GET MONEY: n"); else the wrapped value.
  [[nodiscard]] int Money() const;
  [[nodiscard]] int Exp() const { return _exp; }
  void SetExp(int value);
  [[nodiscard]] int LevelMapCurrent() const { return _levelMapCurrent; }
  void SetLevelMapCurrent(int value);
  [[nodiscard]] int HighRecord() const { return _highRecord; }
  void SetHighRecord(int value);
  /// The game's own save blob (plain JSON text in memory).
  [[nodiscard]] std::string GameData() const { return _gameData; }
  void SetGameData(const std::string& value);
  [[nodiscard]] int Win() const { return _win; }
  [[nodiscard]] int Lose() const { return _lose; }
  /// With isLocalData the local save's "BuyNoAd" == 1; else the wrapped flag.
  [[nodiscard]] bool BuyNoAds() const;
  /// With isLocalData the local save's "FirstRewardAd" == 1; else the wrapped flag.
  [[nodiscard]] bool HasGotFistRewardAd() const;
  /// adMob arrived and its firstRewardAdStatus is set.
  [[nodiscard]] bool FirstRewardAdStatus() const { return adMob && adMob->firstRewardAdStatus; }
  /// Products already bought once; absent when the server never sent the list.
  [[nodiscard]] const std::optional<std::vector<std::string>>& FirstIAP() const { return _firstIAP; }
  [[nodiscard]] const std::string& Id() const { return _id; }

  /// Sets the wrapped money (no save, no callback); for the money operations.
  void StoreMoney(int value) { _money = value; }
  /// The wrapped money, whatever isLocalData says.
  [[nodiscard]] int StoredMoney() const { return _money; }

  // --- operations ---
  /// Reads server data into the record. Missing members read as 0, false or empty. Data that
  /// is not an object, or holds a member that cannot be read, changes nothing (neither the
  /// record nor the local save): the error is logged, put into `error` (naming the member) and
  /// onReLoadUser is not fired. Returns whether the whole object was read.
  bool LoadUser(const engine::Json& data, std::string* error = nullptr);
  /// Why server data cannot be read whole (the first unreadable member, named); nothing when
  /// LoadUser would take it.
  [[nodiscard]] static std::optional<std::string> ServerDataError(const engine::Json& data);
  /// Reads the local save into the record, or seeds an empty local save with the record.
  void LoadDataLocal();
  /// The game data blob.
  [[nodiscard]] std::string GetData() const { return GameData(); }

  /// gameConfig[key] as T; T's default when absent or not convertible (the failure is logged).
  template <class T>
  [[nodiscard]] T GetConfig(const std::string& key) const;
  /// The whole gameConfig converted to T by member names (T needs from_json); T's default
  /// on failure (logged).
  template <class T>
  [[nodiscard]] T ParseGameConfigToObject() const;

  /// Standard Base64 of the UTF-8 bytes.
  [[nodiscard]] static std::string ConvertToBase64(const std::string& input);
  /// The text of the decoded bytes; empty when missing, not valid (padded, standard) Base64,
  /// or not UTF-8.
  [[nodiscard]] static std::string ConvertFromBase64(const std::optional<std::string>& text);

  /// Log form: "User { id = …, gamePackageId = …, … ironSource = … }".
  [[nodiscard]] std::string ToString() const;

  // --- server operations (profile mirroring; defined with the profile's server support) ---
  engine::Task<ZunboResultRequest> AddCoinAsync(int coin);
  engine::Task<ZunboResultRequest> AddExpAsync(int exp);
  engine::Task<ZunboResultRequest> SetHighRecordAsync(int highRecord);
  engine::Task<ZunboResultRequest> SetLevelMapCurrentAsync(int levelMapCurrent);
  engine::Task<ZunboResultRequest> SaveDataAsync(std::string data);
  engine::Task<ZunboResultRequest> AddMoneyAsync(int money);
  engine::Task<ZunboResultRequest> UseMoneyAsync(int money);
  engine::Task<ZunboResultRequest> GetMoneyAsync();
  engine::Task<ZunboResultRequest> SetWinLoseAsync(bool isWin);
  static engine::Task<ZunboResultRequest> AddCurrency(std::string currency, int amount);
  engine::Task<ZunboResultRequest> SaveAllAsync();
  engine::Task<> ResetData();
  void AutoSave();

 private:
  void ResetValues();
  void RequestAutoSave();
  /// Stores a counter, writes it to the local save under `key`, requests the automatic upload and
  /// tells `changed`'s listeners.
  void StoreCounter(ObscuredValue<int>& field, const char* key, engine::DelegateList<void(int)>& changed, int value);
  /// Sends a gem change to the server and applies it locally only when the server accepts.
  engine::Task<ZunboResultRequest> ChangeMoneyOnServer(int delta);
  /// AddCurrency, also handing out the answer's envelope when `envelope` is given.
  static engine::Task<ZunboResultRequest> SendCurrencyChange(std::string currency, int amount, engine::Json* envelope);

  ObscuredValue<int> _coin;
  ObscuredValue<int> _money;
  ObscuredValue<int> _exp;
  int _win = 0;
  int _lose = 0;
  ObscuredValue<int> _levelMapCurrent;
  ObscuredValue<int> _highRecord;
  ObscuredValue<std::string> _gameData;
  std::optional<std::vector<std::string>> _firstIAP;
  ObscuredValue<bool> _buyNoAds;
  ObscuredValue<bool> _hasGotFirstRewardAd;
};

template <class T>
T ZunboUser::GetConfig(const std::string& key) const {
  return GameConfigReader::Get<T>(gameConfig, key);
}

template <class T>
T ZunboUser::ParseGameConfigToObject() const {
  return GameConfigReader::ToObject<T>(gameConfig);
}

}  // namespace zunbo
