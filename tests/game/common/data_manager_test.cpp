/*
 * Checks how the keyed store turns saved JSON into typed objects and back. Parsed text waits in
 * jdatas until a key is requested; the object built from it then lives in data, and writing out
 * covers just those objects. The first tests fill jdatas by hand, while the later ones put an
 * account on the test server and log in, so that the text arrives through the user's profile.
 */
#include "game/common/data_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "game/model/player.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/player_vm.h"
#include "support/game_data_fixture.h"

namespace game {
namespace {

// A stored value that counts how it was filled.
struct Counter : BaseData {
  // Starts at 0, so an entry that was never filled from text is written as 0.
  int value = 0;
  void ToOject(const engine::Json& data) override { value = data.get<int>(); }
  [[nodiscard]] engine::Json FromObject() const override { return value; }
};

TEST(DataManager, ToStringWritesOnlyTheEntriesRequestedSinceTheStart) {
  DataManager store;
  store.jdatas = engine::Json::parse(R"({"Other": 5, "Counter": 3, "Unused": {"x": 1}})");

  // The object is shared with the store, so changing its value to 4 below is visible to ToString
  // without setting the key again.
  auto counter = store.GetValue<Counter>("Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->value, 3);
  counter->value = 4;
  store.SetValue("New", std::make_shared<Counter>());

  EXPECT_EQ(engine::Json::parse(store.ToString()), engine::Json::parse(R"({"Counter": 4, "New": 0})"));
  EXPECT_EQ(store.ToString(), "{\n  \"Counter\": 4,\n  \"New\": 0\n}");  // indented, in insertion order
}

TEST(DataManager, GetValueKeepsTheFirstObjectAndGivesNothingForAnUnknownKey) {
  DataManager store;
  store.jdatas = engine::Json::parse(R"({"Counter": 3})");
  auto first = store.GetValue<Counter>("Counter");
  first->value = 8;
  // A second read from the text would give a new object holding 3 and lose the 8.
  EXPECT_EQ(store.GetValue<Counter>("Counter"), first);  // read once, not refilled from the text
  EXPECT_EQ(store.GetValue<Counter>("Missing"), nullptr);
  // The failed lookup of "Missing" must not leave an entry behind, or it would be written out
  // later.
  EXPECT_EQ(store.data.size(), 1u);
}

TEST(DataManager, SettingAKeyTwiceIsReportedAndReplacesTheEntry) {
  DataManager store;
  auto a = std::make_shared<Counter>();
  auto b = std::make_shared<Counter>();
  store.SetValue("Counter", a);
  // The capture starts after the first SetValue, so the message must come from the second.
  engine::LogCapture log;
  store.SetValue("Counter", b);
  EXPECT_TRUE(log.Contains("already present"));
  EXPECT_EQ(store.GetValue<Counter>("Counter"), b);
  EXPECT_EQ(store.data.size(), 1u);
}

class DataManagerLoad : public support::GameDataTest {};

TEST_F(DataManagerLoad, WithoutAProfileOrWithUnreadableDataTheStoreStartsEmpty) {
  // No login yet: no profile.
  EXPECT_EQ(DataManager::Instance().jdatas, engine::Json::object());

  // The account has to be on the server before the login that fetches it.
  server().PutAccount(Account(0, 0, 0, 0, "{not json"));
  LogInThroughFacade();
  engine::LogCapture log;
  // A separate store runs Load while the capture is active. The shared instance was already used
  // at the top of this test, before any login.
  DataManager fresh;
  fresh.Load();
  EXPECT_EQ(fresh.jdatas, engine::Json::object());
  EXPECT_TRUE(log.Contains("not a JSON object"));
}

TEST_F(DataManagerLoad, TheStoredTextIsReadOnceAndUnrequestedEntriesAreDropped) {
  server().PutAccount(Account(0, 0, 0, 0, R"({"Player":{"age":2,"foodUpgrade":0,"hpBaseUpgrade":0,"research":0},
                                              "ArmyUnlock":[{"id":4,"isOpen":true}]})"));
  LogInThroughFacade();
  // Reading the age is what requests the "Player" entry and so makes it part of the written text.
  EXPECT_EQ(player().Age().Value(), 2);
  // Only the player was requested: the stored unlocks are not written back.
  EXPECT_EQ(engine::Json::parse(DataManager::Instance().ToString()),
            engine::Json::parse(R"({"Player":{"age":2,"foodUpgrade":0,"hpBaseUpgrade":0,"research":0}})"));
  // A later change of the profile's text is not read again.
  user().SetGameData(R"({"Player":{"age":5}})");
  // The new profile text has no "ArmyUnlock", so the one model matches the entry kept from the
  // first text. The age likewise stays 2, not 5.
  EXPECT_EQ(ArmyUnlockVM::Instance().GetModels().size(), 1u);
  EXPECT_EQ(DataManager::Instance().jdatas["Player"]["age"], 2);
}

}  // namespace
}  // namespace game
