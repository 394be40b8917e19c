// Meat and spawning in the real scene: the starting meat, the refill interval, the spawn buttons
// and the meat purchase.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/base/json.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/common/event_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/player/army_btn.h"
#include "game/gameplay/player/btn_army_controller.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/reward_meat_data.h"
#include "game/masterdata/upgrade_data.h"
#include "game/model/army.h"
#include "game/model/meat.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_yes_no_simple.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "sdk/modules/save/data_save.h"
#include "sdk/networld/zunbo_constants.h"
#include "support/gameplay_fixture.h"

namespace {

using game::ArmyBtn;
using game::Team;

class MeatTest : public support::GamePlayTest {
 protected:
  // The upgrade table and the reachability are global state that some tests here replace.
  // Restoring them in the destructor also covers tests that stop early at a failed ASSERT.
  ~MeatTest() override {
    game::UpgradeData::ResetInstance();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  static game::Meat& meat() { return *game::MeatVM::Instance().Meat(); }
  /// The spawn button of a unit kind, or null.
  static ArmyBtn* ButtonOf(int armyID) {
    auto* row = Find(game::GamePlayScene::kArmyButtons)->GetComponent<game::BtnArmyController>();
    // Empty slots are skipped. The returned pointer is borrowed from armyList, so it must not be
    // kept once the row replaces its buttons.
    for (const auto& button : row->armyList)
      if (button && button->army->armyID == armyID) return button.get();
    return nullptr;
  }
  static int Price(int armyID) { return game::ArmyData::Instance()->GetInfoByID(armyID)->MeatRequair; }
  static engine::Button& Buy() { return *Find(game::GamePlayScene::kBuyMeat)->GetComponent<engine::Button>(); }
  static engine::Button& Speed() { return *Find(game::GamePlayScene::kSpeedButton)->GetComponent<engine::Button>(); }
  /// The description of the notice popup when it is shown, else empty.
  static std::string Notice() {
    // A popup that was never created and one that is hidden both count as no notice, so tests can
    // compare with an empty string without knowing which applies.
    game::PopupController* popup = game::PopupManager::Instance()->Find("Popup_Notication");
    if (!popup || !popup->isShow) return "";
    return popup->GetComponent<game::PopupYesNoSimple>()->Description->text();
  }
  // ArmyVM holds the units of both sides, so the enemies have to be filtered out.
  static int PlayerUnits() {
    int n = 0;
    for (const auto& army : game::ArmyVM::Instance().GetModels())
      if (army->team == Team::Character) ++n;
    return n;
  }
};

TEST_F(MeatTest, ABattleStartsWithThePriceOfTheFirstUnitOfTheAge) {
  BootOffline();
  // Every kind is unlocked so that the loop below can check the button of each record, affordable
  // or not.
  for (const auto& record : game::ArmyUnlockVM::Instance().GetModels()) record->isOpen() = true;
  // Leftover meat that the start of the battle must overwrite. If it were kept or added to, the
  // amount would be at least 99 plus the price.
  meat().amount() = 99;
  StartBattle();
  const auto& records = game::ArmyUnlockVM::Instance().GetModels();
  const int first = records.front()->armyID;
  EXPECT_EQ(meat().amount().Value(), Price(first));
  EXPECT_LT(meat().progress().Value(), 0.2f);  // the first point has just begun to grow
  for (const auto& record : records) {
    ArmyBtn* button = ButtonOf(record->armyID);
    ASSERT_NE(button, nullptr);
    // The battle starts with exactly the first unit's price, so a kind is affordable when it costs
    // no more than that; equality is enough.
    const bool affordable = Price(record->armyID) <= Price(first);
    EXPECT_EQ(button->btnBuy->Interactable(), affordable) << record->armyID;
    EXPECT_EQ(button->meatRequire->GetColor(), affordable ? ArmyBtn::kAffordable : ArmyBtn::kTooExpensive);
    EXPECT_EQ(button->meatRequire->text(), std::to_string(Price(record->armyID)));
  }
  // The counter on the battle screen shows the amount.
  EXPECT_EQ(Find(game::GamePlayScene::kMeatControl)
                ->transform()
                ->Find("MeatCount")
                ->gameObject()
                ->GetComponent<engine::Text>()
                ->text(),
            std::to_string(Price(first)));
}

TEST_F(MeatTest, LockedKindsHaveNoButtonOnScreenUntilUnlocked) {
  BootOffline();
  StartBattle();
  const auto& records = game::ArmyUnlockVM::Instance().GetModels();
  ASSERT_GE(records.size(), 2u);
  // A locked kind does have its ArmyBtn in the row; it is the object of its btnBuy that is
  // inactive. That is why ButtonOf finds it before the unlock.
  ArmyBtn* second = ButtonOf(records[1]->armyID);
  EXPECT_FALSE(second->btnBuy->gameObject()->ActiveSelf());
  // Setting isOpen shows the button synchronously, as the next check runs without a frame in
  // between. Its position is only checked after a frame.
  records[1]->isOpen() = true;
  EXPECT_TRUE(second->btnBuy->gameObject()->ActiveSelf());
  Frames(1);  // laid out beside the first
  const engine::Vector2 a = CentreOf(ButtonOf(records[0]->armyID)->gameObject());
  const engine::Vector2 b = CentreOf(second->gameObject());
  EXPECT_FLOAT_EQ(b.x - a.x, game::BtnArmyController::kButtonSpacing);
  EXPECT_FLOAT_EQ(a.x, game::GamePlayScene::kFirstArmyBtnPoint.x);
}

TEST_F(MeatTest, AFoodUpgradeGivingHalfASecondMakesAPointEvery2Point5Seconds) {
  // The replacement table has a row for level 1 and no other. Its meatRecovery of 0.5 shortens the
  // 3 s interval to 3 - 0.5 = 2.5 s, and level 0 finds no row.
  game::UpgradeData::LoadFrom(engine::Json::parse(R"({"UpgradeInfoList": [
      {"level": 1, "meatRecovery": 0.5, "moneyMeatRecovery": 1, "heathBase": 0, "moneyHeathBase": 1}]})"));
  BootOffline();
  player().FoodUpgrade() = 1;
  game::EventManager::Emit(game::EventID::OnStartGame);  // the refill starts at this moment
  const int start = meat().amount().Value();
  // Each point waits for its tween's end, which a routine sees one frame later; hence the slack.
  struct Check {
    double at;
    int points;
  };
  double now = 0;
  // Points are due at 2.5 s and 5 s. Each is checked just before it is due and again shortly
  // after, with more slack for the second because the one-frame delays add up.
  for (const Check& c : {Check{2.45, 0}, Check{2.6, 1}, Check{4.95, 1}, Check{5.15, 2}}) {
    // RunFor takes a duration while the table holds moments since the start, hence the difference:
    // from 2.6 to 4.95 it runs 2.35 s.
    RunFor(c.at - now);
    now = c.at;
    EXPECT_EQ(meat().amount().Value(), start + c.points) << "at " << c.at << " s";
  }
  player().FoodUpgrade() = 0;  // no row: 3 s, from the next point on (the growing one keeps 2.5 s)
  // The third point began to grow at about 5 s and still takes 2.5 s, so it is due at 7.5 s. The
  // fourth is the first to take 3 s and is due at 10.5 s.
  for (const Check& c : {Check{7.45, 2}, Check{7.6, 3}, Check{10.45, 3}, Check{10.65, 4}}) {
    RunFor(c.at - now);
    now = c.at;
    EXPECT_EQ(meat().amount().Value(), start + c.points) << "at " << c.at << " s";
  }
}

TEST_F(MeatTest, TheRefillEndsWhenTheBattleStops) {
  BootOffline();
  StartBattle();
  // Stops in the middle of a growing point. At a 3 s interval, a refill that kept running would
  // add three points by the end of the 10 s below, at 3, 6 and 9 s.
  RunFor(1.5);
  // The side travels as a Team inside the std::any, because listeners cast it back to that type.
  game::EventManager::Emit(game::EventID::OnStopGame, std::any(Team::Character));
  const int stopped = meat().amount().Value();
  RunFor(10);
  EXPECT_EQ(meat().amount().Value(), stopped);
}

TEST_F(MeatTest, AUnitCosting12IsSentWithExactly12MeatAndTheButtonTurnsRed) {
  BootOffline();
  player().Age() = 5;
  // The age and its unlock records are set before StartBattle, so the row of buttons is in place
  // for age 5 when the battle begins.
  game::ArmyUnlockVM::Instance().Load(5);
  constexpr int kTank = 15;
  // Guards the premise of the test: if the table price changes, it fails here and not in the
  // checks on the meat.
  ASSERT_EQ(Price(kTank), 12);
  for (const auto& record : game::ArmyUnlockVM::Instance().GetModels())
    if (record->armyID == kTank) record->isOpen() = true;
  StartBattle();
  game::ArmyVM::Instance().Clear();
  // Exactly the price, so the purchase must accept equality and leave 0.
  meat().amount() = 12;
  ArmyBtn* tank = ButtonOf(kTank);
  ASSERT_TRUE(tank->btnBuy->Interactable());
  // Tap returns the object that received the touch, so this also shows that nothing on the screen
  // covers the button.
  EXPECT_EQ(Tap(tank->gameObject()), tank->gameObject());
  EXPECT_EQ(meat().amount().Value(), 0);
  ASSERT_EQ(PlayerUnits(), 1);
  EXPECT_EQ(game::ArmyVM::Instance().GetModels().back()->armyID, kTank);
  EXPECT_FALSE(tank->btnBuy->Interactable());
  EXPECT_EQ(tank->meatRequire->GetColor(), ArmyBtn::kTooExpensive);
  Tap(tank->gameObject());
  // Calls the handler directly, past the disabled button, so the amount of meat has to be checked
  // in SpamArmy as well.
  tank->SpamArmy();  // even pressed directly, no meat sends nothing
  EXPECT_EQ(PlayerUnits(), 1);
  EXPECT_EQ(meat().amount().Value(), 0);
}

TEST_F(MeatTest, TenGemsEnableTheBuyAndSpeedButtonsNineDoNot) {
  BootOffline(9);
  StartBattle();
  EXPECT_TRUE(Speed().gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(Buy().Interactable());
  EXPECT_FALSE(Speed().Interactable());
  // Starting from 9, the sequence 10, 9, 11, 0 crosses the limit at each step, so the buttons must
  // switch both on and off without a new battle.
  for (const int gems : {10, 9, 11, 0}) {
    player().Gem() = gems;  // the buttons follow the gems
    EXPECT_EQ(Buy().Interactable(), gems >= 10) << gems;
    EXPECT_EQ(Speed().Interactable(), gems >= 10) << gems;
  }
}

TEST_F(MeatTest, TenGemsBuyTheMeatRewardOfTheAge) {
  BootOffline(25);
  StartBattle();
  const int before = meat().amount().Value();
  Tap(Buy().gameObject());
  // The purchase may take several frames, so the test waits up to 5 s for 25 - 10 = 15 gems.
  driver().RunUntil([&] { return player().Gem().Value() == 15; }, 5);
  EXPECT_EQ(player().Gem().Value(), 15);
  // An exact comparison, so the purchase has to finish before the refill makes its next point, or
  // the sum would be one too high.
  EXPECT_EQ(meat().amount().Value(), before + game::RewardMeatData::Instance()->GetRewardMeat(1));
  EXPECT_EQ(Notice(), "");
}

TEST_F(MeatTest, WithoutAConnectionNothingIsSpentAndTheNoticeShows) {
  BootOffline(25);
  StartBattle();
  // The connection is cut after the battle has started, so that booting and starting are not
  // affected by it.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // HasInternet does not have to follow the reachability at once. The run gives it time to change,
  // and the ASSERT makes sure it did before the tap.
  RunFor(1.1);
  ASSERT_FALSE(gameManager().HasInternet());
  const int before = meat().amount().Value();
  Tap(Buy().gameObject());
  Frames(2);
  EXPECT_EQ(Notice(), "No internet connection. Try again later.");
  EXPECT_EQ(player().Gem().Value(), 25);
  EXPECT_EQ(meat().amount().Value(), before);
  // The stored balance is checked too, so a purchase that was saved but not shown would be
  // noticed.
  EXPECT_EQ(zunbo::DataSave::GetInt("__money"), 25);
}

TEST_F(MeatTest, ARefusedPurchaseChangesNothingAndSaysSo) {
  BootOnline(Account(0, 25, 0, 0));
  StartBattle();
  // Set after the boot, so the login runs normally and it is the purchase that meets the refusal.
  server().SetRefusal(zunbo::ZunboConstants::Http::Money, "NOT_ENOUGH_MONEY", "Not enough money.");
  const int before = meat().amount().Value();
  Tap(Buy().gameObject());
  driver().RunUntil([] { return !Notice().empty(); }, 10);
  // The player sees a general text; the server's own message, "Not enough money.", is not shown.
  EXPECT_EQ(Notice(), "Something is wrong. Please check your internet connection and try again later.");
  EXPECT_EQ(player().Gem().Value(), 25);
  EXPECT_EQ(meat().amount().Value(), before);
}

}  // namespace
