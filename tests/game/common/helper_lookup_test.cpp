/*
 * Checks three lookup and layout helpers: the first match in a sequence, a sprite path by name,
 * and the size of a rect. Each is also tried where there is nothing to find, and the expected
 * answer is then a default value or an absent one instead of an error. The rect test needs the
 * engine fixture, while the others run on plain data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/common/helper.h"
#include "game/masterdata/sprite_data.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

struct Row {
  // The initial 0 and empty name are what a failed search returns.
  int id = 0;
  std::string name;
};

TEST(HelperFind, GivesTheFirstMatchOrTheDefault) {
  const std::vector<Row> rows{{1, "club"}, {2, "spear"}, {2, "bow"}};
  // Two rows have the id 2, so "spear" shows that the search stops at the first.
  EXPECT_EQ(Helper::Find(rows, [](const Row& r) { return r.id == 2; }).name, "spear");
  const Row none = Helper::Find(rows, [](const Row& r) { return r.id == 9; });
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.name, "");

  // A built-in array works as well as a vector, and the default of a pointer element is null.
  const Row* pointers[] = {&rows[0], &rows[1]};
  EXPECT_EQ(Helper::Find(pointers, [](const Row* r) { return r->id == 1; }), &rows[0]);
  EXPECT_EQ(Helper::Find(pointers, [](const Row* r) { return r->id == 3; }), nullptr);
  EXPECT_EQ(Helper::Find(std::vector<int>{}, [](int) { return true; }), 0);
}

TEST(HelperSprite, LooksTheNameUpInTheSpriteTable) {
  // The table is shared static state, so it is reset at the end to keep "coin" from other tests.
  ASSERT_TRUE(SpriteData::LoadFrom({{"sprites", {{{"name", "coin"}, {"sprite", "sprites/coin.png"}}}}}));
  EXPECT_EQ(Helper::GetSpriteFromString("coin"), "sprites/coin.png");
  EXPECT_EQ(Helper::GetSpriteFromString("gem"), std::nullopt);
  SpriteData::ResetInstance();
}

class HelperRectTest : public support::EngineTest {};

TEST_F(HelperRectTest, SetsOneSideOfARectKeepingTheOther) {
  auto* canvas = engine::RectTransform::Ensure(engine::GameObject::Create("Panel"));
  canvas->SetSizeDelta({400, 300});
  auto* bar = engine::RectTransform::Ensure(engine::GameObject::Create("Bar", canvas->gameObject()));
  bar->SetAnchorMin({0, 0});
  bar->SetAnchorMax({0, 1});  // stretched vertically: height follows the parent
  bar->SetSizeDelta({50, -20});
  EXPECT_FLOAT_EQ(Helper::GetWidth(bar), 50);
  // The vertical anchors span the parent's full 300, and the size delta of -20 is added: 300 - 20
  // = 280. The horizontal anchors coincide, so the width is the delta itself.
  EXPECT_FLOAT_EQ(Helper::GetHeight(bar), 280);

  Helper::SetWidth(bar, 120);
  EXPECT_FLOAT_EQ(Helper::GetWidth(bar), 120);
  EXPECT_FLOAT_EQ(Helper::GetHeight(bar), 280);
  // With the anchors still stretched, a height of 100 needs a vertical size delta of 100 - 300 =
  // -200.
  Helper::SetHeight(bar, 100);
  EXPECT_FLOAT_EQ(Helper::GetWidth(bar), 120);
  EXPECT_FLOAT_EQ(Helper::GetHeight(bar), 100);
  EXPECT_EQ(bar->AnchorMax().y, 1);  // anchors kept

  // Setting on a null rect is ignored and reading from one gives 0.
  Helper::SetWidth(nullptr, 10);
  EXPECT_EQ(Helper::GetWidth(nullptr), 0);
}

}  // namespace
}  // namespace game
