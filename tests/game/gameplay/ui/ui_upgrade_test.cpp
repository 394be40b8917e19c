// The upgrades screen in the real game scene: the purchases of food, base HP and the next age,
// the rows of the unit list, the tabs, and the evolution popup.
#include "game/gameplay/ui/ui_upgrade.h"
#include "game/common/helper.h"
#include "game/masterdata/evolution_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/home/home_layer.h"
#include "game/gameplay/player/ui/ui_item_evolve.h"
#include "game/gameplay/ui/ui_control_manager.h"
#include "game/mainmenu/army_item.h"
#include "game/mainmenu/army_ui.h"
#include "game/mainmenu/army_upgrade_item.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/upgrade_data.h"
#include "game/model/player.h"
#include "game/panel/panel_manager.h"
#include "game/popup/lock_ui_manager.h"
#include "game/popup/popup_controller.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_updrade.h"
#include "game/viewmodel/army_unlock_vm.h"
#include "support/gameplay_fixture.h"

namespace {

using game::BindingStatus;
using game::GamePlayScene;

// Boots offline and keeps the upgrades screen at hand. The tests change the player's values or tap
// buttons, then read the screen's public widgets. Several of them do so without calling Open,
// because the screen follows the player's values even when it has not been opened.
class UIUpgradeTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    screen = Find(GamePlayScene::kUIUpgrade)->GetComponent<game::UIUpgrade>();
    ASSERT_NE(screen, nullptr);
  }
  /// Opens the screen from home and lets the slide finish.
  void Open() {
    // Needed by tests that start with taps on this screen. The second of running covers the slide,
    // and the assertion then confirms that the screen is up.
    game::UIControlManager::Instance()->OpenUpgrade();
    RunFor(1);
    ASSERT_TRUE(screen->gameObject()->ActiveSelf());
  }
  static std::string TextOf(const engine::WeakRef<engine::Text>& text) { return text->GetText(); }
  static engine::GameObject* Button(const char* name) { return Find(name); }
  static bool Pressable(const engine::WeakRef<engine::Button>& button) { return button->Interactable(); }
  /// The unit identifiers of the live rows, in order.
  std::vector<int> RowUnits() const {
    // A row whose object is gone is reported as -1, so a dead reference makes the comparison fail
    // instead of being skipped or dereferenced.
    std::vector<int> ids;
    for (const auto& row : screen->armyUpgradeItems) ids.push_back(row ? row->army->armyID : -1);
    return ids;
  }
  /// The unit identifiers of an age, in table order.
  static std::vector<int> UnitsOfAge(int age) {
    std::vector<int> ids;
    for (const auto& info : game::ArmyData::Instance()->ArmyInfos())
      if (info.age == age) ids.push_back(info.armyID);
    return ids;
  }
  /// The coin price of evolving into `age`.
  static int AgePrice(int age) { return game::EvolutionData::Instance()->data.at(age - 1).money; }
  static game::PopupController* EvolutionPopup() { return game::PopupManager::Instance()->Find("Popup_Upgrade"); }

  game::UIUpgrade* screen = nullptr;
};

// Follows one purchase through everything it touches. The tap takes the coins, publishes the new
// age, resets both tracks, and replaces the unlock records one notice at a time. The rows, the
// texts, the popup and the save must then agree on age 2.
TEST_F(UIUpgradeTest, AnAgePurchaseRebuildsTheUnitListThroughNoticesAndShowsTheEvolutionPopup) {
  Open();
  // Both levels start above 0, so that the reset to 0 further down is a visible change.
  player().FoodUpgrade() = 2;
  player().HpBaseUpgrade() = 1;
  // The extra 200 must be left over exactly. It is also too little for the following age, which is
  // why the age button ends up locked.
  player().Coin() = AgePrice(2) + 200;
  const std::vector<int> oldUnits = UnitsOfAge(1);
  ASSERT_EQ(RowUnits(), oldUnits);
  // A copy of weak references outlives the screen's own list, so the test can tell later whether
  // the old row objects were really destroyed.
  std::vector<engine::WeakRef<game::ArmyUpgradeItem>> oldRows = screen->armyUpgradeItems;

  // What the other listeners see: the age arrives while the levels are still the old ones, and
  // the rows follow the notices one by one.
  std::vector<std::string> seen;
  // -1 is no valid level, so a notice that did not fire cannot be mistaken for one that saw level
  // 0.
  int foodWhenAgeChanged = -1;
  // The address of this local identifies the bindings. Together with the name it is what the
  // unbinding at the end passes again.
  const int owner = 0;
  // Reads the food level from inside the age notice. Seeing 2 there proves that the age is
  // published before the tracks are reset; a listener may rely on that order.
  player().Age().OnBind({&owner, "age", [&](int) { foodWhenAgeChanged = player().FoodUpgrade().Value(); }});
  game::ArmyUnlockVM::Instance().OnBind({&owner, "rows", [&](std::shared_ptr<game::Army> army, BindingStatus s) {
                                           seen.push_back(std::string(s == BindingStatus::Add ? "Add " : "Remove ") +
                                                          std::to_string(army->armyID) +
                                                          " rows=" + std::to_string(screen->armyUpgradeItems.size()));
                                         }});

  ASSERT_EQ(Tap(Button(GamePlayScene::kBtnUpgradeAge)), Button(GamePlayScene::kBtnUpgradeAge));

  EXPECT_EQ(player().Coin().Value(), 200);
  EXPECT_EQ(player().Age().Value(), 2);
  EXPECT_EQ(foodWhenAgeChanged, 2);
  EXPECT_EQ(player().FoodUpgrade().Value(), 0);
  EXPECT_EQ(player().HpBaseUpgrade().Value(), 0);
  const std::vector<int> newUnits = UnitsOfAge(2);
  ASSERT_EQ(newUnits.size(), 3u);
  // The screen hears each notice before the recorder bound after it.
  std::vector<std::string> expected;
  // With three units the removals read rows=2, 1, 0 and the additions rows=1, 2, 3. A screen that
  // rebuilt its whole list at once would show other counts.
  for (std::size_t i = 0; i < oldUnits.size(); ++i)
    expected.push_back("Remove " + std::to_string(oldUnits[i]) + " rows=" + std::to_string(oldUnits.size() - i - 1));
  for (std::size_t i = 0; i < newUnits.size(); ++i)
    expected.push_back("Add " + std::to_string(newUnits[i]) + " rows=" + std::to_string(i + 1));
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(RowUnits(), newUnits);
  // Destroyed objects need a frame to go away, so the weak references are checked after it.
  Frames(1);
  for (const auto& row : oldRows) EXPECT_FALSE(row) << "an old row is left";
  // Checks the objects in the container as well as the list, since a row dropped from the list
  // could still be on screen.
  EXPECT_EQ(Find(GamePlayScene::kArmyContainer)->transform()->Children().size(), newUnits.size());

  // The screen already shows the new age and the first level of both tracks.
  EXPECT_EQ(TextOf(screen->moneyMeat), "60");
  EXPECT_EQ(TextOf(screen->meatUpgrade), "+0.2/s");
  EXPECT_EQ(TextOf(screen->moneyBaseHP), "50");
  EXPECT_EQ(TextOf(screen->baseHPUpgrade), "+100");
  // After the purchase the left side shows the age just reached and the right side the one after
  // it, so the price below is that of age 3.
  EXPECT_EQ(TextOf(screen->oldEvoloment->txtname), "Bronze Age");
  EXPECT_EQ(TextOf(screen->newEvoloment->txtname), "Medieval Age");
  EXPECT_EQ(TextOf(screen->moneyAge), game::Helper::ToAbbreviateNumber(AgePrice(3)));
  EXPECT_FALSE(Pressable(screen->btnUpgradeAge));
  EXPECT_EQ(screen->homeLayer->gameObject()->Name(), "HomeLayer_Age2");
  // The first unit of the new age comes unlocked, so its row has no button to show. The saved
  // records at the end repeat this: isOpen is true for index 0 and false for the rest.
  EXPECT_TRUE(screen->armyUpgradeItems[0]->army->isOpen().Value());
  EXPECT_FALSE(screen->armyUpgradeItems[0]->btnUpdrade->gameObject()->ActiveSelf());

  // The popup shows the new age and its units.
  ASSERT_TRUE(EvolutionPopup()->isShow);
  auto* popup = EvolutionPopup()->GetComponent<game::PopupUpdrade>();
  EXPECT_EQ(popup->txtName->GetText(), "Bronze Age");
  ASSERT_EQ(popup->FilledSlots(), 3);
  for (std::size_t i = 0; i < newUnits.size(); ++i) {
    engine::GameObject* center = popup->armyItems[i]->center.get();
    // Exactly one unit picture per slot; a second child would mean that a picture had been added
    // without clearing the slot.
    ASSERT_EQ(center->transform()->Children().size(), 1u);
    EXPECT_EQ(center->transform()->Children()[0]->gameObject()->GetComponent<game::ArmyUI>()->id, newUnits[i]);
  }

  // The save holds the new age, the reset levels and the new unlock records.
  const engine::Json saved = SavedGameData();
  EXPECT_EQ(saved["Player"]["age"], 2);
  EXPECT_EQ(saved["Player"]["foodUpgrade"], 0);
  EXPECT_EQ(saved["Player"]["hpBaseUpgrade"], 0);
  ASSERT_EQ(saved["ArmyUnlock"].size(), newUnits.size());
  for (std::size_t i = 0; i < newUnits.size(); ++i) {
    EXPECT_EQ(saved["ArmyUnlock"][i]["id"], newUnits[i]);
    EXPECT_EQ(saved["ArmyUnlock"][i]["isOpen"], i == 0);
  }
  EXPECT_EQ(user().Coin(), 200);
  // The callbacks capture locals of this test, so they must be unbound before it ends. The empty
  // lambdas just fill the parameter: owner and name pick the binding.
  player().Age().UnBind({&owner, "age", [](int) {}});
  game::ArmyUnlockVM::Instance().Unbind({&owner, "rows", [](std::shared_ptr<game::Army>, BindingStatus) {}});
}

// Checks the reveal at three moments, 0.55 s, 1.55 s and 2.55 s after the purchase. The interface
// lock spans the whole sequence, so that the player cannot press on before the continue button has
// appeared.
TEST_F(UIUpgradeTest, TheEvolutionPopupRevealsIconSlotsAndContinueInTurnWithTheInterfaceLocked) {
  Open();
  player().Coin() = 500;
  screen->UpgradeAge();
  auto* popup = EvolutionPopup()->GetComponent<game::PopupUpdrade>();
  engine::GameObject* icon = popup->icon->gameObject();
  engine::GameObject* next = popup->btnContinue->gameObject();
  auto slot = [&](int i) { return popup->armyItems[static_cast<std::size_t>(i)]->gameObject(); };
  game::LockUIManager* lock = game::LockUIManager::Instance();

  // The state right after the purchase, before any frame has run: a large icon in its starting
  // place, with the name and the slots still hidden.
  EXPECT_TRUE(lock->gameObject()->ActiveSelf());
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_FLOAT_EQ(icon->transform()->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(icon->transform()->Position().x, 640);
  EXPECT_FLOAT_EQ(icon->transform()->Position().y, 360);
  EXPECT_FALSE(popup->txtName->gameObject()->ActiveSelf());
  EXPECT_FALSE(slot(0)->ActiveSelf());

  RunFor(0.55);  // the icon has landed; the slots appear at scale 0 and grow one after another
  EXPECT_NEAR(icon->transform()->Position().y, popup->rootPosIcon.y, 1e-3);
  EXPECT_FLOAT_EQ(icon->transform()->LocalScale().x, 1.0f);
  EXPECT_TRUE(popup->txtName->gameObject()->ActiveSelf());
  // Slot 0 has begun to grow while slot 2 is active but still at scale 0, which shows that the
  // slots take turns.
  EXPECT_GT(slot(0)->transform()->LocalScale().x, 0.0f);
  EXPECT_TRUE(slot(2)->ActiveSelf());
  EXPECT_FLOAT_EQ(slot(2)->transform()->LocalScale().x, 0.0f);
  EXPECT_FALSE(next->ActiveSelf());

  RunFor(1.0);  // the second slot is done, the third grows
  EXPECT_FLOAT_EQ(slot(1)->transform()->LocalScale().x, 1.0f);
  EXPECT_GT(slot(2)->transform()->LocalScale().x, 0.0f);
  EXPECT_FALSE(next->ActiveSelf());
  EXPECT_NE(Tap(next), next);  // the lock takes the touch

  RunFor(1.0);  // the continue button has popped in and the lock is lifted
  EXPECT_TRUE(next->ActiveSelf());
  EXPECT_FALSE(lock->gameObject()->ActiveSelf());
  ASSERT_EQ(Tap(next), next);
  RunFor(1.0);
  // Closing also hides the icon, the slots and the button again, so that a later showing can begin
  // from the hidden state.
  EXPECT_FALSE(EvolutionPopup()->isShow);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_FALSE(slot(0)->ActiveSelf());
  EXPECT_FALSE(next->ActiveSelf());
}

// A track at level n shows the price and gain of row n + 1: level 0 shows the first row, level 9
// the tenth, and level 10 has no next row and reads MAX.
TEST_F(UIUpgradeTest, TrackTextsShowTheNextRowAndMaxAtTheEnd) {
  struct Case {
    int level;
    const char *moneyMeat, *meatUpgrade, *moneyBaseHP, *baseHPUpgrade;
  };
  const Case cases[] = {
      {0, "60", "+0.2/s", "50", "+100"},
      {9, "2k", "+2/s", "1k", "+2k"},
      {10, "MAX", "MAX", "MAX", "MAX"},
  };
  for (const Case& c : cases) {
    // No frame is run between the assignment and the checks, so the texts have to change within
    // the notice itself.
    player().FoodUpgrade() = c.level;
    player().HpBaseUpgrade() = c.level;
    EXPECT_EQ(TextOf(screen->moneyMeat), c.moneyMeat) << c.level;
    EXPECT_EQ(TextOf(screen->meatUpgrade), c.meatUpgrade) << c.level;
    EXPECT_EQ(TextOf(screen->moneyBaseHP), c.moneyBaseHP) << c.level;
    EXPECT_EQ(TextOf(screen->baseHPUpgrade), c.baseHPUpgrade) << c.level;
  }
  player().Coin() = 100000;  // a maximum is never for sale
  EXPECT_FALSE(Pressable(screen->btnUpgradeMeat));
  EXPECT_FALSE(Pressable(screen->btnUpgradeBaseHP));
  // Calls the method directly, past the locked button, to prove that the purchase itself refuses a
  // level beyond the maximum.
  screen->UpgradeFood();
  EXPECT_EQ(player().FoodUpgrade().Value(), 10);
  EXPECT_EQ(player().Coin().Value(), 100000);

  // A table without a level-1 row reads as the maximum from the start.
  ASSERT_TRUE(game::UpgradeData::LoadFrom(engine::Json::parse(R"({"UpgradeInfoList": []})")));
  // The change handlers are called by hand with level 0, so that the texts are worked out again
  // from the table that was just emptied.
  screen->FoodUpgradeChange(0);
  screen->BaseHPUpgrade(0);
  EXPECT_EQ(TextOf(screen->moneyMeat), "MAX");
  EXPECT_EQ(TextOf(screen->meatUpgrade), "MAX");
  EXPECT_EQ(TextOf(screen->moneyBaseHP), "MAX");
  EXPECT_EQ(TextOf(screen->baseHPUpgrade), "MAX");
  // The table is shared, so the empty one must be dropped here, or later tests in the same process
  // would read it.
  game::UpgradeData::ResetInstance();
}

// Checks both sides of the price limit on both tracks: 59 and 49 coins buy nothing, while 60 and
// 50 buy one level and leave 0.
TEST_F(UIUpgradeTest, CoinsExactlyEqualToAPriceBuyTheLevelAndLeaveZero) {
  Open();
  struct Case {
    const char* button;
    int price;
    // A pointer to the player's accessor lets one loop read and compare either track.
    game::BindableAntiCheat<int>& (game::Player::*level)();
    const char* savedKey;
  };
  const Case cases[] = {
      {GamePlayScene::kBtnUpgradeMeat, 60, &game::Player::FoodUpgrade, "foodUpgrade"},
      {GamePlayScene::kBtnUpgradeBaseHP, 50, &game::Player::HpBaseUpgrade, "hpBaseUpgrade"},
  };
  for (const Case& c : cases) {
    engine::GameObject* button = Button(c.button);
    player().Coin() = c.price - 1;
    EXPECT_FALSE(button->GetComponent<engine::Button>()->Interactable()) << c.button;
    Tap(button);
    EXPECT_EQ(player().Coin().Value(), c.price - 1) << "a purchase without the coins changes nothing";
    EXPECT_EQ((player().*c.level)().Value(), 0);

    player().Coin() = c.price;
    EXPECT_TRUE(button->GetComponent<engine::Button>()->Interactable()) << c.button;
    ASSERT_EQ(Tap(button), button);
    EXPECT_EQ(player().Coin().Value(), 0) << c.button;
    EXPECT_EQ((player().*c.level)().Value(), 1);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->Interactable());
    EXPECT_EQ(user().Coin(), 0);
    // The level is already in the save right after the tap, so a purchase does not wait for a
    // later save.
    EXPECT_EQ(SavedGameData()["Player"][c.savedKey], 1);
  }
  // Both tracks are now at level 1, so the texts have moved on to the second row.
  EXPECT_EQ(TextOf(screen->moneyMeat), "120");
  EXPECT_EQ(TextOf(screen->baseHPUpgrade), "+200");
}

TEST_F(UIUpgradeTest, TheLastAgeIsNotForSaleAndACycleResetBringsTheNextAgeBack) {
  player().Coin() = 100000;
  player().Age() = 5;
  EXPECT_FALSE(Pressable(screen->btnUpgradeAge));
  EXPECT_EQ(TextOf(screen->moneyAge), "MAX");
  EXPECT_FALSE(screen->newEvoloment->gameObject()->ActiveSelf());
  EXPECT_FALSE(screen->arrouwEvoloment->ActiveSelf());
  EXPECT_EQ(TextOf(screen->oldEvoloment->txtname), "Modern Age");
  EXPECT_EQ(screen->homeLayer->gameObject()->Name(), "HomeLayer_Age5");
  // A direct call at the last age must leave both age and coins alone, even with plenty of coins.
  screen->UpgradeAge();
  EXPECT_EQ(player().Age().Value(), 5);
  EXPECT_EQ(player().Coin().Value(), 100000);

  player().Reset();  // a full cycle of stages: age 1, no coins
  // One frame lets the home layer of age 5 go away before the children are counted.
  Frames(1);
  EXPECT_TRUE(screen->newEvoloment->gameObject()->ActiveSelf());
  EXPECT_TRUE(screen->arrouwEvoloment->ActiveSelf());
  EXPECT_EQ(TextOf(screen->newEvoloment->txtname), "Bronze Age");
  EXPECT_EQ(TextOf(screen->moneyAge), game::Helper::ToAbbreviateNumber(AgePrice(2)));
  EXPECT_FALSE(Pressable(screen->btnUpgradeAge));
  player().Coin() = AgePrice(2);
  EXPECT_TRUE(Pressable(screen->btnUpgradeAge));
  // One child means the layer picture was replaced and not stacked on the earlier one.
  ASSERT_EQ(screen->iconHomeLayer->transform()->Children().size(), 1u);
  EXPECT_EQ(screen->homeLayer->gameObject()->Name(), "HomeLayer_Age1");
  EXPECT_EQ(RowUnits(), UnitsOfAge(1));
}

TEST_F(UIUpgradeTest, TheTabsSwitchPagesAndTheBackButtonReturnsHome) {
  Open();
  engine::GameObject* armyTab = Find("BtnTabArmy");
  engine::GameObject* highlight = Find("TabHighlight");
  engine::GameObject* armyPage = Find("PageArmy");
  ASSERT_EQ(Tap(armyTab), armyTab);
  // Gives the page and the highlight time to finish moving; both are compared with their final x.
  RunFor(0.6);
  EXPECT_NEAR(armyPage->transform()->Position().x, game::PanelManager::CameraX(), 1e-3);
  EXPECT_NEAR(highlight->transform()->Position().x, armyTab->transform()->Position().x, 1e-3);
  // The rows stand side by side on the screen and their unlock buttons take taps.
  engine::GameObject* unlock = screen->armyUpgradeItems[1]->btnUpdrade->gameObject();
  player().Coin() = 80;
  ASSERT_EQ(Tap(unlock), unlock);
  EXPECT_TRUE(screen->armyUpgradeItems[1]->army->isOpen().Value());

  // The shop has a child of the same name, so the search starts from this screen and not from the
  // whole scene.
  engine::GameObject* back = screen->transform()->Find(GamePlayScene::kBackButton)->gameObject();
  ASSERT_EQ(Tap(back), back);
  RunFor(1);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  EXPECT_TRUE(Find(GamePlayScene::kUIHome)->ActiveSelf());
}

TEST_F(UIUpgradeTest, TheScreenLetsGoOfEveryBindingWhenDestroyed) {
  // Other objects bind to these values too, so the test compares differences with a count taken
  // beforehand instead of fixed numbers.
  const std::size_t coin = player().Coin().ActionCount();
  const std::size_t age = player().Age().ActionCount();
  const std::size_t food = player().FoodUpgrade().ActionCount();
  const std::size_t unlocks = game::ArmyUnlockVM::Instance().ActionCount();
  engine::GameObject::Destroy(screen->gameObject());
  Frames(1);
  // The screen and its rows held one coin binding each.
  EXPECT_EQ(player().Coin().ActionCount(), coin - 1 - UnitsOfAge(1).size());
  // The difference must be exact. A smaller drop means a callback that still points at the
  // destroyed screen, and a larger one that somebody else's binding was removed.
  EXPECT_EQ(player().Age().ActionCount(), age - 1);
  EXPECT_EQ(player().FoodUpgrade().ActionCount(), food - 1);
  EXPECT_EQ(game::ArmyUnlockVM::Instance().ActionCount(), unlocks - 1);
}

}  // namespace
