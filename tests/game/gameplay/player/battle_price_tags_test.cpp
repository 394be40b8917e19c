// Every button of the battle interface that costs something shows its price beside the
// currency's icon.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/player/buy_meat.h"
#include "game/gameplay/ui/btn_speed_game_play.h"
#include "support/gameplay_fixture.h"

namespace game {
namespace {

// Reads price tags by child name, so the tests depend on the names of the scene's objects rather
// than on the button components.
class BattlePriceTagsTest : public support::GamePlayTest {
 protected:
  /// The icon sprite and the price text of the price tag `tag` below `button`.
  static std::pair<std::string, std::string> Tag(engine::GameObject* button, const char* tag) {
    engine::Transform* row = button ? button->transform()->Find(tag) : nullptr;
    engine::Transform* icon = row ? row->Find("Icon") : nullptr;
    engine::Transform* amount = row ? row->Find("Amount") : nullptr;
    // A missing button, row or child gives a pair of empty strings, so the caller's comparison
    // fails instead of dereferencing null.
    if (!icon || !amount) return {};
    return {icon->gameObject()->GetComponent<engine::Image>()->Sprite(),
            amount->gameObject()->GetComponent<engine::Text>()->text()};
  }
};

TEST_F(BattlePriceTagsTest, SpawnSpeedAndMeatButtonsShowTheirPricesWithTheCurrencyIcons) {
  BootOffline(50);
  StartBattle();
  engine::GameObject* spawn = Find(GamePlayScene::kArmyBtn);
  ASSERT_NE(spawn, nullptr);
  const auto spawnTag = Tag(spawn, "MeatRequire");
  EXPECT_EQ(spawnTag.first, "icon_meat");
  // The character check below would pass on an empty text too, since find_first_not_of then also
  // returns npos. This line rules that case out.
  EXPECT_FALSE(spawnTag.second.empty());
  EXPECT_EQ(spawnTag.second.find_first_not_of("0123456789KMB."), std::string::npos) << spawnTag.second;

  const auto speed = Tag(Find(GamePlayScene::kSpeedButton), "Price");
  // The expected price comes from the button's own constant, so changing the price needs no change
  // here, while a tag with a hard-coded number would fail.
  EXPECT_EQ(speed, std::make_pair(std::string("icon_gem"), std::to_string(BtnSpeedGamePlay::kGemPrice)));
  const auto meat = Tag(Find(GamePlayScene::kBuyMeat), "Price");
  EXPECT_EQ(meat, std::make_pair(std::string("icon_gem"), std::to_string(BuyMeat::kGemPrice)));
  EXPECT_EQ(Tag(Find(GamePlayScene::kBuyMeat), "TxtMeat").first, "icon_meat");
}

}  // namespace
}  // namespace game
