/*
 * Checks the player model on two levels. The plain tests build a Player from a null pointer and
 * look at its JSON form and the numbers derived from its fields. The fixture tests log in to a
 * test server and follow a change from the model to the profile, the saved game data and the
 * server's account. Order matters there: the account is put on the server first, the login builds
 * the player from it, and only then is the player read. Requests finish some frames later, so the
 * tests run the loop until the server has counted them.
 */
#include "game/model/player.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "game/masterdata/upgrade_data.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/game_data_fixture.h"

namespace game {
namespace {

using Http = zunbo::ZunboConstants::Http;

class PlayerTest : public support::GameDataTest {};

TEST(PlayerModel, FromObjectWritesTheFourStoredValuesInOrder) {
  Player player(nullptr);
  player.Age() = 3;
  player.FoodUpgrade() = 2;
  player.HpBaseUpgrade() = 1;
  player.Research() = 4;
  player.Coin() = 99;  // coins live in the profile's own field, not in the game data
  // The dumped text is compared, not a parsed value, so the key order and the absence of the coins
  // are checked along with the four numbers.
  EXPECT_EQ(player.FromObject().dump(), R"({"age":3,"foodUpgrade":2,"hpBaseUpgrade":1,"research":4})");
}

TEST(PlayerModel, ToOjectReadsTheFourValuesAndAMissingOneAsZero) {
  Player player(nullptr);
  // A value is set beforehand so that the 0 below shows that a missing key overwrites the old
  // value and does not leave it in place.
  player.Research() = 9;
  player.ToOject(engine::Json::parse(R"({"age": 2, "foodUpgrade": 3, "hpBaseUpgrade": 1})"));
  EXPECT_EQ(player.Age().Value(), 2);
  EXPECT_EQ(player.FoodUpgrade().Value(), 3);
  EXPECT_EQ(player.HpBaseUpgrade().Value(), 1);
  EXPECT_EQ(player.Research().Value(), 0);
}

TEST(PlayerModel, AStoredValueOutsideTheIntRangeReadsAsZeroAndIsLogged) {
  Player player(nullptr);
  engine::LogCapture log;
  // 4294967298 is 2^32 + 2, which a plain cast to a 32-bit int would turn into 2, and -2147483649
  // is one below the smallest int. The third value is good and must still be read after the two
  // bad ones.
  player.ToOject(engine::Json::parse(R"({"age": 4294967298, "foodUpgrade": -2147483649, "hpBaseUpgrade": 1})"));
  EXPECT_EQ(player.Age().Value(), 0) << "not 2, the wrapped value";
  EXPECT_EQ(player.FoodUpgrade().Value(), 0);
  EXPECT_EQ(player.HpBaseUpgrade().Value(), 1);
  EXPECT_TRUE(log.ContainsError("Player: \"age\" is outside the int range: 4294967298; read as 0"));
}

TEST(PlayerModel, ResearchCountsSplitTheResearchesIntoAttackHpAndBase) {
  struct Case {
    int research, atk, hp, base;
  };
  // The researches are dealt out in turn to attack, hp and base. After n of them attack has (n +
  // 2) / 3, hp (n + 1) / 3 and base n / 3, rounded down: for n = 5 that is 2, 2 and 1.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 0}, Case{2, 1, 1, 0}, Case{3, 1, 1, 1}, Case{4, 2, 1, 1},
                        Case{5, 2, 2, 1}, Case{6, 2, 2, 2}, Case{7, 3, 2, 2}}) {
    SCOPED_TRACE(c.research);
    Player player(nullptr);
    player.Research() = c.research;
    EXPECT_EQ(player.ResearchAtk(), c.atk);
    EXPECT_EQ(player.ResearchHp(), c.hp);
    EXPECT_EQ(player.ResearchBaseHp(), c.base);
  }
}

TEST(PlayerModel, MeatTimeIsThreeSecondsLessTheFoodLevelsRecovery) {
  Player player(nullptr);
  EXPECT_FLOAT_EQ(player.CaculateTimeMeat(), 3.0f);  // level 0 has no row
  const UpgradeInfo* first = UpgradeData::Instance()->GetInfoByLevel(1);
  // Stops the test here if the table has no level 1, because the row is dereferenced below.
  ASSERT_NE(first, nullptr);
  player.FoodUpgrade() = 1;
  EXPECT_FLOAT_EQ(player.CaculateTimeMeat(), 3.0f - first->meatRecovery);
  player.FoodUpgrade() = 1000;  // beyond the last row
  EXPECT_FLOAT_EQ(player.CaculateTimeMeat(), 3.0f);
}

TEST_F(PlayerTest, AFreshProfileGivesAPlayerOfAgeOneWithTheProfilesValues) {
  server().PutAccount(Account(/*coin=*/120, /*money=*/7, /*exp=*/33, /*levelMapCurrent=*/4));
  LogInThroughFacade();

  Player& p = player();
  EXPECT_EQ(p.Coin().Value(), 120);
  EXPECT_EQ(p.Gem().Value(), 7);
  EXPECT_EQ(p.Exp().Value(), 33);
  EXPECT_EQ(p.levelMapCurrent().Value(), 4);
  EXPECT_EQ(p.Age().Value(), 1);
  EXPECT_EQ(p.FoodUpgrade().Value(), 0);
  EXPECT_EQ(p.HpBaseUpgrade().Value(), 0);
  EXPECT_EQ(p.Research().Value(), 0);
  // The new view model went into the store under "Player".
  EXPECT_EQ(DataManager::Instance().GetValue<PlayerVM>("Player").get(), &PlayerVM::Instance());
}

TEST_F(PlayerTest, StoredProgressReplacesTheInitialAgeUpgradesAndResearch) {
  server().PutAccount(Account(50, 2, 10, 8, R"({"Player":{"age":3,"foodUpgrade":2,"hpBaseUpgrade":1,"research":4}})"));
  LogInThroughFacade();

  Player& p = player();
  EXPECT_EQ(p.Age().Value(), 3);
  EXPECT_EQ(p.FoodUpgrade().Value(), 2);
  EXPECT_EQ(p.HpBaseUpgrade().Value(), 1);
  EXPECT_EQ(p.Research().Value(), 4);
  EXPECT_EQ(p.Coin().Value(), 50);
  EXPECT_EQ(p.levelMapCurrent().Value(), 8);
  // The stored record takes the place of the initial one; a second model beside it would make this
  // 2.
  EXPECT_EQ(PlayerVM::Instance().GetModels().size(), 1u);
}

TEST_F(PlayerTest, AddCoinAddsAtOnceAndThroughTheProfile) {
  server().PutAccount(Account(120, 0, 5, 0));
  LogInThroughFacade();
  // The task is kept without being awaited, so the next check sees what AddCoin does before it
  // returns: 120 + 30 = 150. The profile is compared only once the task has ended.
  auto task = player().AddCoin(30);
  EXPECT_EQ(player().Coin().Value(), 150);  // before anything is awaited
  EXPECT_TRUE(Await(task).isSuccess);
  EXPECT_EQ(user().Coin(), 150);

  EXPECT_TRUE(Await(player().AddExp(7)).isSuccess);
  EXPECT_EQ(player().Exp().Value(), 12);
  EXPECT_EQ(user().Exp(), 12);
}

TEST_F(PlayerTest, SetLevelCurMapLeavesTheProfileOnTheSameLevel) {
  server().PutAccount(Account(0, 0, 0, 3));
  LogInThroughFacade();
  player().SetLevelCurMap(7);
  Frames(2);
  EXPECT_EQ(player().levelMapCurrent().Value(), 7);
  EXPECT_EQ(user().LevelMapCurrent(), 7);
}

TEST_F(PlayerTest, WinsAndLossesAreReportedToTheServer) {
  LogInThroughFacade();
  player().SetWin();
  player().SetLose();
  player().SetWin();
  // SetWin and SetLose are not awaited, so the loop runs until all three reports are counted;
  // reading the account earlier could miss some of them.
  driver().RunUntil([&] { return server().Count(Http::WinLose) == 3; }, 30);
  Frames(2);
  const auto account = server().Account(zunbo::AppIdentity::DeviceUniqueIdentifier());
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->win, 2);
  EXPECT_EQ(account->lose, 1);
}

TEST_F(PlayerTest, SaveAllWritesTheProfileAndTheGameDataBeforeItReturnsThenUploads) {
  LogInThroughFacade();
  driver().RunUntil([&] { return server().Count(Http::User, "PUT") >= 1; }, 30);  // the upload after login
  // The upload that follows the login is over by now, and the count taken here is the baseline for
  // the wait below. Without it that earlier upload could end the wait before the saved progress
  // was sent.
  const int uploads = server().Count(Http::User, "PUT");
  Player& p = player();
  p.Coin() = 640;
  p.Exp() = 21;
  p.levelMapCurrent() = 6;
  p.Age() = 2;
  engine::LogCapture log;

  p.SaveAll();

  // No frame runs between SaveAll and these checks, so they hold only if the profile and the game
  // data are written before it returns.
  EXPECT_EQ(user().Coin(), 640);
  EXPECT_EQ(user().Exp(), 21);
  EXPECT_EQ(user().LevelMapCurrent(), 6);
  EXPECT_EQ(user().GetData(), DataManager::Instance().ToString());
  EXPECT_EQ(SavedGameData()["Player"]["age"], 2);
  EXPECT_TRUE(log.Contains(user().GetData()));
  driver().RunUntil([&] { return server().Count(Http::User, "PUT") > uploads; }, 30);
  Frames(2);
  const auto account = server().Account(zunbo::AppIdentity::DeviceUniqueIdentifier());
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->coin, 640);
  // The account keeps the game data as Base64, so it is decoded before it is compared with the
  // profile's plain text.
  EXPECT_EQ(zunbo::ZunboUser::ConvertFromBase64(account->gameData), user().GetData());
}

TEST_F(PlayerTest, ResetStartsANewCycleAndSavesAgeOneWithItsUnlocks) {
  server().PutAccount(
      Account(500, 9, 40, 11, R"({"Player":{"age":3,"foodUpgrade":2,"hpBaseUpgrade":1,"research":4}})"));
  LogInThroughFacade();
  Player& p = player();
  ASSERT_EQ(ArmyUnlockVM::Instance().GetModels().size(), 3u);
  EXPECT_EQ(ArmyUnlockVM::Instance().GetModels().front()->armyID, 7);  // the first unit of age 3

  // Coins, age and both upgrades start over (500 to 0, age 3 to 1), while research, exp, gems and
  // the map level must survive.
  p.Reset();

  EXPECT_EQ(p.Coin().Value(), 0);
  EXPECT_EQ(p.Age().Value(), 1);
  EXPECT_EQ(p.FoodUpgrade().Value(), 0);
  EXPECT_EQ(p.HpBaseUpgrade().Value(), 0);
  EXPECT_EQ(p.Research().Value(), 4);
  EXPECT_EQ(p.Exp().Value(), 40);
  EXPECT_EQ(p.Gem().Value(), 9);
  EXPECT_EQ(p.levelMapCurrent().Value(), 11);
  EXPECT_EQ(user().Coin(), 0);
  const engine::Json saved = SavedGameData();
  EXPECT_EQ(saved["Player"], engine::Json::parse(R"({"age":1,"foodUpgrade":0,"hpBaseUpgrade":0,"research":4})"));
  // The records were those of age 3, starting at id 7, so ids 1 to 3 show that the list was
  // rebuilt for age 1 before saving, with just its first unit open.
  EXPECT_EQ(saved["ArmyUnlock"], engine::Json::parse(R"([{"id":1,"isOpen":true},{"id":2,"isOpen":false},
                                                          {"id":3,"isOpen":false}])"));
}

// Gem spending through the offline server and through the loopback server.
enum class Server { Offline, Loopback };

const char* ServerName(Server server) { return server == Server::Offline ? "Offline" : "Loopback"; }
void PrintTo(Server server, std::ostream* out) { *out << ServerName(server); }

class PlayerGemTest : public support::GameDataTest, public testing::WithParamInterface<Server> {
 protected:
  // The offline server takes its money from a saved integer and the loopback server from the
  // account. Either must be in place before the login, which reads it.
  void LogInWithMoney(int money) {
    if (GetParam() == Server::Offline) {
      config().isFakeServer = true;
      zunbo::DataSave::SetInt("__money", money);
    } else {
      server().PutAccount(Account(0, money, 0, 0));
    }
    LogInThroughFacade();
  }
};

TEST_P(PlayerGemTest, ASuccessfulSpendTakesTheProfilesMoney) {
  LogInWithMoney(50);
  ASSERT_EQ(player().Gem().Value(), 50);
  const auto result = Await(player().UseGem(20));
  EXPECT_TRUE(result.isSuccess) << result.ToString();
  EXPECT_EQ(user().Money(), 30);
  EXPECT_EQ(player().Gem().Value(), 30);
}

TEST_P(PlayerGemTest, AFailedSpendLeavesGemUnchanged) {
  LogInWithMoney(50);
  // 60 is more than the 50 held, so neither the model nor the profile may change.
  const auto result = Await(player().UseGem(60));
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(player().Gem().Value(), 50);
  EXPECT_EQ(user().Money(), 50);
}

INSTANTIATE_TEST_SUITE_P(Servers, PlayerGemTest, testing::Values(Server::Offline, Server::Loopback),
                         [](const testing::TestParamInfo<Server>& test) { return ServerName(test.param); });

TEST_F(PlayerTest, ASpendTheServerRefusesLeavesGemUnchanged) {
  server().PutAccount(Account(0, 50, 0, 0));
  LogInThroughFacade();
  auto account = server().Account(zunbo::AppIdentity::DeviceUniqueIdentifier());
  ASSERT_TRUE(account.has_value());
  // The player still holds 50 from the login, so a spend of 20 fits the local balance but not the
  // 10 left on the server.
  account->money = 10;  // spent elsewhere since the login
  server().PutAccount(*account);
  const auto result = Await(player().UseGem(20));
  EXPECT_FALSE(result.isSuccess);
  EXPECT_EQ(player().Gem().Value(), 50);
}

}  // namespace
}  // namespace game
