/*
 * These tests pin down how a ZunboUser record moves between three places: the server's JSON, the
 * record in memory and the local save kept by DataSave. A record built without data reads the
 * save, while one built from readable server data takes its values from the JSON, writes three
 * save keys and asks for one upload. The fixture replaces the upload hooks with counters and
 * resets the shared configuration and save state, so a test can check exactly which changes
 * request an upload. The rest covers refused data, typed settings, the Base64 helpers and the text
 * form.
 */
#include "sdk/modules/profile/zunbo_user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "sdk/modules/config/game_config_name.h"
#include "sdk/modules/config/zunbo_config.h"
#include "sdk/modules/save/data_save.h"
#include "support/engine_fixture.h"
#include "support/temp_data_dir.h"

namespace zunbo {
namespace {

using IntEvent = engine::DelegateList<void(int)>;

// Target type for ParseGameConfigToObject. The zero defaults matter: they are what the caller gets
// when the configuration cannot be converted.
struct RemoteTuning {
  double rate = 0;
  int delayLoading = 0;
};
// Found by argument-dependent lookup, so it has to stay in the same namespace as RemoteTuning.
void from_json(const engine::Json& json, RemoteTuning& t) {
  json.at("rate").get_to(t.rate);
  json.at("delayLoading").get_to(t.delayLoading);
}

// Baseline answer that the tests compare against by number, so a changed value here must be
// changed in their expectations too. Each call parses a fresh object, which lets a test erase or
// overwrite members without affecting others. The setting rateAd5Minute is text rather than a
// number because GetConfig is expected to convert numeric text, and gameData is Base64 that must
// load as {"Player":{"age":2}}.
engine::Json ServerData() {
  return engine::Json::parse(R"({
    "id": "65f0c0ffee0000000000beef", "gamePackageId": "com.zunbo.lanewar", "gameId": 4,
    "deviceId": "device-1", "adsId": "ads-1", "platform": 1,
    "gameConfig": {"rate": 1.5, "delayLoading": 3, "firstRewardAdStatus": true, "rateAd5Minute": "2.5"},
    "locked": false, "coin": 120, "money": 35, "exp": 900, "levelMapCurrent": 6, "win": 4, "lose": 2,
    "highRecord": 11, "buyNoAds": true, "firstRewardAd": false, "firstIAP": ["gem_pack_1"],
    "ironSource": {"banner": "b", "interstitial": "i", "reward": "r", "appId": "app"},
    "tapJoy": {"key": "tj", "tOffer": "http://127.0.0.1/offer"},
    "fyber": {"appId": "fy"},
    "adMob": {"bannerId": "ab", "minimumAdCountdown": 30, "firstRewardAdStatus": true},
    "adsCountdown": {"retryCD_com.zunbo.lanewar": 3},
    "gameData": "eyJQbGF5ZXIiOnsiYWdlIjoyfX0="
  })");
}

// Gives each test an empty data folder and a known save key source. The server hooks are
// process-wide, so they are installed in the constructor and removed in the destructor.
class ZunboUserTest : public support::EngineTest {
 protected:
  ZunboUserTest() {
    ::unsetenv(DataSave::kKeyEnvironmentVariable);
    // The configuration can supply a save key, so it goes back to its defaults before the save
    // state is reset.
    ZunboConfig::Reset();
    DataSave::ResetForTests();
    // The first hook counts automatic uploads after single changes, the second counts uploads of
    // the whole record.
    ZunboUser::SetServerSync({[this](ZunboUser&) { ++autoSaves_; }, [this](ZunboUser&) { ++saveAlls_; }});
  }
  ~ZunboUserTest() override {
    // Both hooks capture this, so they must be gone before the fixture is, or a later upload
    // request would touch a dead object.
    ZunboUser::SetServerSync({});
    DataSave::ResetForTests();
  }

  // As a member it is built before the constructor body runs and destroyed after the destructor
  // body, so both resets happen while the folder is in place.
  support::TempDataDir dir_;
  int autoSaves_ = 0;
  int saveAlls_ = 0;
};

// One table drives the four integer setters that share the same contract. Each row names the save
// key, the setter, the getter and the event that belong together.
TEST_F(ZunboUserTest, EachSetterWritesTheLocalSaveBeforeItsCallbackFires) {
  struct Case {
    const char* saveKey;
    std::function<void(ZunboUser&, int)> set;
    std::function<int(const ZunboUser&)> get;
    std::function<IntEvent&(ZunboUser&)> callback;
  };
  const std::vector<Case> cases = {
      {"Coin", &ZunboUser::SetCoin, &ZunboUser::Coin, [](ZunboUser& u) -> IntEvent& { return u.onChangeCoin; }},
      {"Exp", &ZunboUser::SetExp, &ZunboUser::Exp, [](ZunboUser& u) -> IntEvent& { return u.onChangeExp; }},
      {"LevelMapCurrent", &ZunboUser::SetLevelMapCurrent, &ZunboUser::LevelMapCurrent,
       [](ZunboUser& u) -> IntEvent& { return u.onChangeLevelMapCurrent; }},
      {"HighRecord", &ZunboUser::SetHighRecord, &ZunboUser::HighRecord,
       [](ZunboUser& u) -> IntEvent& { return u.onChangeHighRecord; }},
  };
  ZunboUser user;
  // The value is incremented before each use, so the rows get 101, 102, 103 and 104. A setter that
  // wrote to another row's key would therefore not match by accident.
  int value = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saveKey);
    std::vector<std::string> seen;
    // The handler reads the save at the moment it is called. For the first row it records
    // "101/101" only if the save already holds 101, which proves the order of writing and
    // notifying.
    c.callback(user) += [&](int v) { seen.push_back(std::to_string(v) + "/" + DataSave::GetString(c.saveKey)); };
    const int before = autoSaves_;
    c.set(user, ++value);
    EXPECT_EQ(c.get(user), value);
    // Comparing with a one-element vector also proves that the event fired exactly once.
    EXPECT_EQ(seen, std::vector<std::string>{std::to_string(value) + "/" + std::to_string(value)});
    EXPECT_EQ(autoSaves_, before + 1) << "each change requests the automatic upload";
  }
}

TEST_F(ZunboUserTest, GameDataIsStoredPlainAndAnnounced) {
  ZunboUser user;
  std::string announced;
  // Same ordering check as for the integers: the part after the bar is what the save held when the
  // event fired. It also shows that the save keeps the JSON text itself, not its Base64 form.
  user.onChangeGameData += [&](const std::string& v) { announced = v + "|" + DataSave::GetString("GameData"); };
  user.SetGameData(R"({"Player":{"age":1}})");
  EXPECT_EQ(user.GameData(), R"({"Player":{"age":1}})");
  EXPECT_EQ(user.GetData(), user.GameData());
  EXPECT_EQ(announced, R"({"Player":{"age":1}}|{"Player":{"age":1}})");
}

TEST_F(ZunboUserTest, ARecordWithoutALocalSaveSeedsItWithZeros) {
  ZunboUser user;
  EXPECT_TRUE(user.isLocalData);
  // The whole map is compared, so an additional seeded key fails the test as well as a missing
  // one. Flags are seeded as "0" and the blob as empty text.
  const DataSave::Map expected = {{"BuyNoAd", "0"},         {"Coin", "0"},    {"Exp", "0"},
                                  {"FirstRewardAd", "0"},   {"GameData", ""}, {"HighRecord", "0"},
                                  {"LevelMapCurrent", "0"}, {"Money", "0"}};
  EXPECT_EQ(DataSave::datas(), expected);
  EXPECT_EQ(autoSaves_ + saveAlls_, 0) << "seeding is not a change to upload";
}

// The save is filled before the record is constructed, because construction is when it would
// otherwise be seeded with zeros.
TEST_F(ZunboUserTest, ARecordFromTheLocalSaveReadsItsValuesAndFlags) {
  DataSave::SetInt("Coin", 50);
  DataSave::SetInt("Money", 7);
  DataSave::SetInt("Exp", 3);
  DataSave::SetInt("LevelMapCurrent", 9);
  DataSave::SetInt("HighRecord", 2);
  DataSave::SetString("GameData", "blob");
  DataSave::SetInt("BuyNoAd", 1);
  DataSave::SetInt("FirstRewardAd", 0);

  ZunboUser user;
  engine::LogCapture log;
  EXPECT_EQ(user.Coin(), 50);
  EXPECT_EQ(user.Money(), 7);
  EXPECT_TRUE(log.Contains("GET MONEY: 7"));
  EXPECT_EQ(user.Exp(), 3);
  EXPECT_EQ(user.LevelMapCurrent(), 9);
  EXPECT_EQ(user.HighRecord(), 2);
  EXPECT_EQ(user.GameData(), "blob");
  EXPECT_TRUE(user.BuyNoAds());
  EXPECT_FALSE(user.HasGotFistRewardAd());

  // A local record keeps reading money and flags from the save.
  DataSave::SetInt("Money", 8);
  DataSave::SetInt("FirstRewardAd", 1);
  EXPECT_EQ(user.Money(), 8);
  EXPECT_TRUE(user.HasGotFistRewardAd());
}

// Follows one complete server answer through the record, the save and the upload counters.
TEST_F(ZunboUserTest, ServerDataFillsTheRecordWritesThreeSaveKeysAndUploadsOnce) {
  ZunboUser user(ServerData());
  EXPECT_FALSE(user.isLocalData);
  EXPECT_EQ(user.Id(), "65f0c0ffee0000000000beef");
  EXPECT_EQ(user.gamePackageId, "com.zunbo.lanewar");
  EXPECT_EQ(user.gameId, 4);
  EXPECT_EQ(user.deviceId, "device-1");
  EXPECT_EQ(user.adsId, "ads-1");
  EXPECT_EQ(user.platform, Platform::IOS);
  EXPECT_EQ(user.Coin(), 120);
  EXPECT_EQ(user.Money(), 35);
  EXPECT_EQ(user.Exp(), 900);
  EXPECT_EQ(user.LevelMapCurrent(), 6);
  EXPECT_EQ(user.Win(), 4);
  EXPECT_EQ(user.Lose(), 2);
  EXPECT_EQ(user.HighRecord(), 11);
  EXPECT_TRUE(user.BuyNoAds());
  EXPECT_FALSE(user.HasGotFistRewardAd());
  EXPECT_EQ(user.FirstIAP(), std::optional<std::vector<std::string>>({"gem_pack_1"}));
  // A fatal check, because the lines below dereference these optionals.
  ASSERT_TRUE(user.ironSource && user.tapJoy && user.fyber && user.adMob);
  EXPECT_EQ(user.ironSource->ToString(), "banner = b,interstitial = i,reward = rappId = app");
  EXPECT_EQ(user.tapJoy->tOffer, "http://127.0.0.1/offer");
  EXPECT_EQ(user.fyber->ToString(), "key = fy");
  EXPECT_EQ(user.adMob->minimumAdCountdown, 30);
  EXPECT_TRUE(user.FirstRewardAdStatus());
  EXPECT_EQ(user.adCooldownHelper.GetCooldown("retryCD_com.zunbo.lanewar"), 3);
  EXPECT_EQ(user.GameData(), R"({"Player":{"age":2}})");

  // Only the purchase flag, the reward flag and the money reach the save on a server load. Coin,
  // Exp and the others are in the record but absent here, and the exact map comparison enforces
  // that.
  const DataSave::Map written = {{"BuyNoAd", "1"}, {"FirstRewardAd", "0"}, {"Money", "35"}};
  EXPECT_EQ(DataSave::datas(), written);
  // Filling the record counts as one upload of everything, not as a series of single changes.
  EXPECT_EQ(saveAlls_, 1);
  EXPECT_EQ(autoSaves_, 0);
}

// The handlers are attached after construction, so the counts cover the second load alone.
// Listeners that show values must refresh on onReLoadUser, since the single-value events stay
// silent during a load.
TEST_F(ZunboUserTest, LoadUserFiresOnlyOnReLoadUser) {
  ZunboUser user(ServerData());
  int reloads = 0, changes = 0;
  user.onReLoadUser += [&] { ++reloads; };
  user.onChangeCoin += [&](int) { ++changes; };
  user.onChangeMoney += [&](int) { ++changes; };
  user.onChangeGameData += [&](const std::string&) { ++changes; };
  EXPECT_TRUE(user.LoadUser(ServerData()));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ZunboUserTest, MissingOptionalMembersLeaveTheirFieldsAlone) {
  engine::Json data = ServerData();
  ZunboUser user(data);
  // The members are erased after the first record was built from the full data, so that record
  // still holds the earlier values.
  for (const char* member : {"adsCountdown", "tapJoy", "fyber", "ironSource", "adMob", "firstIAP"}) data.erase(member);
  // Differs from the 3 in the server data, so finding 9 after the load shows that the cooldown was
  // neither cleared nor read again.
  user.adCooldownHelper.coolDownData["retryCD_com.zunbo.lanewar"] = 9;

  engine::LogCapture log;
  EXPECT_TRUE(user.LoadUser(data));
  EXPECT_TRUE(log.ContainsError("adsCountdown not found"));
  EXPECT_EQ(user.adCooldownHelper.GetCooldown("retryCD_com.zunbo.lanewar"), 9);
  EXPECT_TRUE(user.tapJoy.has_value()) << "an absent member leaves the field as it was";

  // With no earlier values to keep, the same reduced data leaves the optionals empty.
  ZunboUser fresh(data);
  EXPECT_FALSE(fresh.tapJoy.has_value());
  EXPECT_FALSE(fresh.FirstRewardAdStatus());
  EXPECT_FALSE(fresh.FirstIAP().has_value());
}

TEST_F(ZunboUserTest, MembersMissingFromTheDataReadAsZeroFalseOrEmpty) {
  // An empty object counts as readable data with everything absent. A null value, by contrast, is
  // refused as missing data.
  ZunboUser user(engine::Json::object());
  EXPECT_EQ(user.Coin(), 0);
  EXPECT_EQ(user.Id(), "");
  EXPECT_FALSE(user.locked);
  EXPECT_TRUE(user.gameConfig.is_null());
  EXPECT_EQ(user.GameData(), "");
  EXPECT_EQ(user.GetConfig<int>(GameConfigName::DelayLoading), 0);
}

// Data that cannot be read whole leaves the record and the local save exactly as they were:
// a half-read answer would otherwise become the player's profile and be uploaded.
TEST_F(ZunboUserTest, DataThatCannotBeReadWholeChangesNothing) {
  struct Case {
    const char* member;
    engine::Json value;
    const char* error;
  };
  // Each row breaks one member in its own way. 4294967296 is 2^32, which would turn into 0 if it
  // were merely cut to 32 bits, so the range has to be checked before the conversion. In the last
  // row retryCD_x is valid on its own, yet it must not be applied because its neighbour is not.
  const std::vector<Case> cases = {
      {"exp", "12x", "member \"exp\" is not an integer"},
      {"money", 4294967296LL, "member \"money\" is outside the int range"},
      {"coin", 1e300, "member \"coin\" is not an integer"},
      {"platform", 7, "member \"platform\" is not 0 (Android) or 1 (iOS)"},
      {"adsCountdown", engine::Json{{"retryCD_x", 1}, {"levelUpCD_x", "soon"}}, "adsCountdown member \"levelUpCD_x\""},
  };
  ZunboUser user(ServerData());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    engine::Json data = ServerData();
    data["id"] = "new-id";  // read before every member of the table
    // Valid new values that must not leak into the record when another member is refused. They are
    // set before the row's own value, so the coin and money rows still end up with their bad one.
    data["coin"] = 1;
    data["money"] = 2;
    data[c.member] = c.value;
    int reloads = 0;
    user.onReLoadUser += [&] { ++reloads; };

    engine::LogCapture log;
    std::string error;
    EXPECT_FALSE(user.LoadUser(data, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The check that can be called without a record must report the same text as the load does.
    EXPECT_EQ(ZunboUser::ServerDataError(data).value_or(""), error);
    EXPECT_TRUE(log.ContainsError("ZunboUser.LoadUser: " + error));
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(user.Id(), "65f0c0ffee0000000000beef");
    EXPECT_EQ(user.Coin(), 120);
    EXPECT_EQ(user.StoredMoney(), 35);
    // The default of -1 tells a missing key apart from a stored value, and 35 is what the first
    // load wrote.
    EXPECT_EQ(DataSave::GetInt("Money", -1), 35);
    EXPECT_EQ(user.adCooldownHelper.GetCooldown("retryCD_x"), -1);
    // The handler refers to a counter local to this pass of the loop, so it must be removed before
    // the counter goes out of scope.
    user.onReLoadUser.Clear();
  }
}

TEST_F(ZunboUserTest, AProfileMadeFromUnreadableDataComesFromTheLocalSaveAndIsNotUploaded) {
  DataSave::SetInt("Coin", 44);
  // Covers no data at all, a value that is not an object, and an object with one bad member. All
  // three must fall back to the saved 44 coins.
  for (const engine::Json& data : {engine::Json(), engine::Json("text"), engine::Json{{"exp", "12x"}}}) {
    SCOPED_TRACE(data.dump());
    EXPECT_TRUE(ZunboUser::ServerDataError(data).has_value());
    ZunboUser user(data);
    EXPECT_TRUE(user.isLocalData);
    EXPECT_EQ(user.Coin(), 44);
  }
  EXPECT_EQ(saveAlls_, 0);
  EXPECT_EQ(ZunboUser::ServerDataError(engine::Json()).value_or(""), "member \"data\" is missing");
  // The counter moves for readable data, so the zero above is not just a hook that was never
  // called.
  ZunboUser fromServer(ServerData());
  EXPECT_EQ(saveAlls_, 1);
}

TEST_F(ZunboUserTest, GameDataThatIsNotBase64LoadsAsAnEmptyBlob) {
  engine::Json data = ServerData();
  // Braces and spaces lie outside the Base64 alphabet, so decoding has to fail.
  data["gameData"] = "{not base64}";
  ZunboUser user(data);
  EXPECT_EQ(user.GameData(), "");
}

TEST_F(ZunboUserTest, GetConfigConvertsOrFallsBackToTheDefault) {
  ZunboUser user(ServerData());
  EXPECT_DOUBLE_EQ(user.GetConfig<double>(GameConfigName::ShopDiamondScale), 1.5);
  EXPECT_EQ(user.GetConfig<int>(GameConfigName::DelayLoading), 3);
  EXPECT_TRUE(user.GetConfig<bool>(GameConfigName::FirstRewardAdStatus));
  EXPECT_FLOAT_EQ(user.GetConfig<float>(GameConfigName::Ad5MinuteScale), 2.5f) << "numeric text reads as its number";
  EXPECT_EQ(user.GetConfig<int>(GameConfigName::IntersitialRewardDiamondScale), 0) << "absent key";

  engine::LogCapture log;
  EXPECT_EQ(user.GetConfig<std::string>(GameConfigName::DelayLoading), "");
  EXPECT_EQ(user.GetConfig<int>(GameConfigName::Ad5MinuteScale), 0) << "\"2.5\" is not an int";
  // Two conversions failed, and each logged one line: the number 3 asked for as text, and "2.5"
  // asked for as an int.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.ContainsError("ZunboUser.GetConfig(delayLoading)"));
}

TEST_F(ZunboUserTest, GetConfigRefusesNumbersOutsideTheRangeOfTheType) {
  engine::Json data = ServerData();
  // The value 1e300 exceeds int and float but fits a double, and 2^32 exceeds int but fits a long
  // long. The same setting is therefore refused or returned depending on the type requested.
  data["gameConfig"] = {{"huge", 1e300}, {"wide", 4294967296LL}, {"fraction", 2.75}, {"negative", -2.5}};
  ZunboUser user(data);
  engine::LogCapture log;
  EXPECT_EQ(user.GetConfig<int>("huge"), 0);
  EXPECT_EQ(user.GetConfig<int>("wide"), 0);
  EXPECT_EQ(user.GetConfig<float>("huge"), 0.0f);
  // Three refusals so far, one line each. The count is taken before the reads that succeed.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.ContainsError("ZunboUser.GetConfig(huge): 1e+300 is outside the range of the setting's type"));
  EXPECT_EQ(user.GetConfig<long long>("wide"), 4294967296LL);
  EXPECT_DOUBLE_EQ(user.GetConfig<double>("huge"), 1e300);
  EXPECT_EQ(user.GetConfig<int>("fraction"), 2) << "a float setting read as an int drops its fraction";
  // The fraction is cut towards zero, so -2.5 gives -2 and not -3.
  EXPECT_EQ(user.GetConfig<int>("negative"), -2);
}

TEST_F(ZunboUserTest, ParseGameConfigToObjectReadsByMemberNames) {
  ZunboUser user(ServerData());
  const auto tuning = user.ParseGameConfigToObject<RemoteTuning>();
  EXPECT_DOUBLE_EQ(tuning.rate, 1.5);
  EXPECT_EQ(tuning.delayLoading, 3);

  // Here the configuration is null, so the conversion fails, is logged and yields a default
  // RemoteTuning.
  ZunboUser empty(engine::Json::object());
  engine::LogCapture log;
  const auto fallback = empty.ParseGameConfigToObject<RemoteTuning>();
  EXPECT_EQ(fallback.delayLoading, 0);
  EXPECT_TRUE(log.ContainsError("ZunboUser.ParseGameConfigToObject"));
}

TEST_F(ZunboUserTest, Base64HelpersRoundTripAndRejectWhatIsNotPaddedStandardBase64) {
  // The text is six bytes in UTF-8, which makes eight Base64 characters with no padding.
  EXPECT_EQ(ZunboUser::ConvertToBase64("Tr\xE1\xBA\xA7n"), "VHLhuqdu");
  struct Case {
    std::optional<std::string> text;
    std::string expected;
  };
  // Refused text and missing text both come back empty, so a caller cannot tell them from a valid
  // empty value. Padding is required: "YQ==" gives "a", but "YQ" and "YQ=" give nothing.
  const std::vector<Case> cases = {
      {std::nullopt, ""},
      {"", ""},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"YWJj", "abc"},
      {"YQ", ""},
      {"YWI", ""},
      {"YQ=", ""},
      {"+/8=", ""} /* bytes are not UTF-8 */,
      {"-_8=", ""} /* url alphabet */,
      {"!!!!", ""},
      {"VHLhuqdu", "Tr\xE1\xBA\xA7n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<missing>"));
    EXPECT_EQ(ZunboUser::ConvertFromBase64(c.text), c.expected);
  }
}

TEST_F(ZunboUserTest, TextFormListsTheRecord) {
  ZunboUser user(ServerData());
  const std::string text = user.ToString();
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(text.rfind("User { id = 65f0c0ffee0000000000beef, gamePackageId = com.zunbo.lanewar, gameId = 4", 0), 0u)
      << text;
  for (const char* part : {"platform = IOS", "locked = False", "coin = 120", "exp = 900", "levelMapCurrent = 6",
                           "tapJoy = key = tj", "ironSource = banner = b"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.back(), '}');
}

// Scans the raw bytes of the record for the number that was just set.
TEST_F(ZunboUserTest, WrappedValuesAreNotKeptAsTheirPlainNumbers) {
  ZunboUser user;
  user.SetCoin(0x5A5A1234);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&user);
  const int plain = 0x5A5A1234;
  bool found = false;
  // Moves one byte at a time so that an unaligned copy is found too, and stops where a whole int
  // no longer fits. It covers the object's own bytes, not memory the object points to.
  for (std::size_t i = 0; i + sizeof plain <= sizeof user; ++i)
    found = found || std::memcmp(bytes + i, &plain, sizeof plain) == 0;
  EXPECT_FALSE(found);
  // The value still reads back, so the scan did not pass merely because the number was lost.
  EXPECT_EQ(user.Coin(), 0x5A5A1234);
}

}  // namespace
}  // namespace zunbo
