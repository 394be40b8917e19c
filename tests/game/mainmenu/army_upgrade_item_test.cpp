/*
 * Drives one row of the unit upgrade list through its component, with real buttons, texts and
 * coins. The fixture builds the row's objects by hand and wires them into the item; each test then
 * calls SetData with a unit and checks what the row shows, what a purchase does to the coins, the
 * unit and the saved data, and which listeners remain. Login and template registration come before
 * the row is built.
 */
#include "game/mainmenu/army_upgrade_item.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/mainmenu/army_ui.h"
#include "game/masterdata/army_templates.h"
#include "support/game_data_fixture.h"
#include "support/ui_clicker.h"

namespace game {
namespace {

class ArmyUpgradeItemTest : public support::GameDataTest {
 protected:
  // The base SetUp runs first, as the login and the objects made here build on it. The item's
  // references are assigned by hand before a test calls SetData, which fills them.
  void SetUp() override {
    GameDataTest::SetUp();
    RegisterArmyTemplates();
    LogInThroughFacade();
    canvas = engine::GameObject::Create("Upgrades");
    canvas->AddComponent<engine::Canvas>();
    row = Element("Row", canvas);
    container = Element("Portrait", row);
    name = Element("Name", row)->AddComponent<engine::Text>();
    price = Element("Price", row)->AddComponent<engine::Text>();
    button = Element("Unlock", row)->AddComponent<engine::Button>();
    item = row->AddComponent<ArmyUpgradeItem>();
    item->armyViewContaner = container;
    item->armyName = name;
    item->moneyUpgrade = price;
    item->btnUpdrade = button;
  }

  // Each element gets a RectTransform of 100 by 40, so that it has an area on the canvas.
  static engine::GameObject* Element(const char* label, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(label, parent);
    object->AddComponent<engine::RectTransform>(engine::Vector2{100, 40});
    return object;
  }

  /// The locked Slinger (second unit of age 1, 80 coins).
  std::shared_ptr<Army> Slinger() { return ArmyUnlockVM::Instance().GetModels().at(1); }

  // Plain pointers to engine objects. The last test destroys the row, after which row and item
  // must not be used.
  engine::GameObject* canvas = nullptr;
  engine::GameObject* row = nullptr;
  engine::GameObject* container = nullptr;
  engine::Text* name = nullptr;
  engine::Text* price = nullptr;
  engine::Button* button = nullptr;
  ArmyUpgradeItem* item = nullptr;
};

TEST_F(ArmyUpgradeItemTest, TheRowShowsTheUnitsPortraitNameAndPrice) {
  item->SetData(Slinger());
  EXPECT_EQ(name->GetText(), "Slinger");
  EXPECT_EQ(price->GetText(), "80");
  // SetData creates the portrait itself; it has to hang under the container, at local x 0, and
  // wear the unit's own skin.
  ArmyUI* portrait = item->armyUI.get();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->gameObject()->Parent(), container);
  EXPECT_EQ(portrait->transform()->LocalPosition().x, 0);
  EXPECT_EQ(portrait->skeletonGraphic->skeleton()->SkinName(), "slinger");
}

TEST_F(ArmyUpgradeItemTest, UnlockingWithCoinsExactlyEqualToThePriceLeavesZeroAndHidesTheButton) {
  // The boundary case: 80 coins against a price of 80 must still count as enough.
  player().Coin() = 80;
  auto slinger = Slinger();
  item->SetData(slinger);
  ASSERT_TRUE(button->gameObject()->ActiveSelf());
  ASSERT_TRUE(button->Interactable());

  EXPECT_TRUE(support::ClickButton(button->gameObject()));

  EXPECT_EQ(player().Coin().Value(), 0);
  EXPECT_TRUE(slinger->isOpen().Value());
  EXPECT_FALSE(button->gameObject()->ActiveSelf());
  EXPECT_EQ(user().Coin(), 0);  // saved
  // The unit sits at index 1 of the saved list but carries id 2, so the index and the id differ by
  // one.
  EXPECT_EQ(SavedGameData()["ArmyUnlock"][1], engine::Json::parse(R"({"id":2,"isOpen":true})"));

  item->UnLock();  // an open unit is not paid for again
  EXPECT_EQ(player().Coin().Value(), 0);
}

TEST_F(ArmyUpgradeItemTest, TheButtonIsPressableOnlyWithEnoughCoins) {
  // One coin short of the price of 80.
  player().Coin() = 79;
  auto slinger = Slinger();
  item->SetData(slinger);
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(support::ClickButton(button->gameObject()));
  // Calling UnLock directly goes past the disabled button and shows that the item checks the price
  // itself: the 79 coins stay and the unit remains locked.
  item->UnLock();
  EXPECT_EQ(player().Coin().Value(), 79);
  EXPECT_FALSE(slinger->isOpen().Value());

  // SetData is not called again; the change of the coin value alone has to enable the button.
  player().Coin() = 200;  // the row follows the coins
  EXPECT_TRUE(button->Interactable());
}

TEST_F(ArmyUpgradeItemTest, AnUnlockedUnitShowsNoButtonAndTheRowLetsGoOfItsBindingsWhenDestroyed) {
  auto clubman = ArmyUnlockVM::Instance().GetModels().at(0);
  // Other listeners may already follow the coins, so the checks below compare with this starting
  // count instead of zero.
  const std::size_t coinListeners = player().Coin().ActionCount();
  item->SetData(clubman);
  item->SetData(clubman);  // shown again: still one binding each
  EXPECT_FALSE(button->gameObject()->ActiveSelf());
  // Two SetData calls must add one coin listener in total; a second one would mean that the old
  // binding was not released first.
  EXPECT_EQ(player().Coin().ActionCount(), coinListeners + 1);
  EXPECT_EQ(clubman->isOpen().ActionCount(), 1u);
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);

  engine::GameObject::Destroy(row);
  // Destruction takes effect at the end of the frame, so one frame has to run before the listeners
  // are counted.
  Frames(1);

  EXPECT_EQ(player().Coin().ActionCount(), coinListeners);
  EXPECT_EQ(clubman->isOpen().ActionCount(), 0u);
}

}  // namespace
}  // namespace game
