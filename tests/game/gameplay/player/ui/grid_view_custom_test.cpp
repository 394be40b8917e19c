/*
 * Tests a container that places its active children in rows, wraps them by width and shifts the
 * block by an alignment. The fixture sets up three equal children, and each test changes one input
 * and compares anchored positions. Layout runs at once when the alignment is set or RandText is
 * called, and again on each frame.
 */
#include "game/gameplay/player/ui/grid_view_custom.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ui_fixture.h"

namespace game {
namespace {

using A = GridViewCustom::Alignment;
using engine::Vector2;

class GridViewCustomTest : public support::UiTest {
 protected:
  /// A 100 x 200 container with three children of 40 x 30 and a horizontal gap of 5.
  GridViewCustomTest() {
    container = MakeElement("Grid", MakeCanvas("Canvas"), {}, {100, 200});
    // The children start far from any expected place, so a position that matches must come from
    // the layout.
    for (int i = 0; i < 3; ++i) children.push_back(MakeElement("Item", container, {500, 500}, {40, 30}));
    grid = container->AddComponent<GridViewCustom>();
    grid->SetSpacingWith(5);
  }
  [[nodiscard]] Vector2 At(int i) const { return Rt(children[static_cast<std::size_t>(i)])->AnchoredPosition(); }

  engine::GameObject* container = nullptr;
  std::vector<engine::GameObject*> children;
  GridViewCustom* grid = nullptr;
};

struct AlignCase {
  A alignment;
  // Expected positions of the three children.
  Vector2 first, second, third;
};

// A row's trailing gap does not count for alignment: the first row is 90 - 5 = 85 wide, which
// leaves 15 on the right and 7.5 when centred. Two rows and their gap are 30 + 10 + 30 = 70 high,
// so 200 - 70 = 130 is left below them.
TEST_F(GridViewCustomTest, ChildrenWrapIntoRowsAndTheBlockTakesTheAlignment) {
  grid->SetSpacingHeight(10);
  // Rows: [0, 45] then [0] one row lower (y -40); row widths 90 and 45.
  const AlignCase cases[] = {
      {A::UpLeft, {0, -0}, {45, 0}, {0, -40}},
      {A::UpRight, {15, 0}, {60, 0}, {60, -40}},
      {A::UpCenter, {7.5f, 0}, {52.5f, 0}, {30, -40}},
      // Down: y -= (-40 + 200 - 30) = 130.
      {A::DownLeft, {0, -130}, {45, -130}, {0, -170}},
      {A::DownRight, {15, -130}, {60, -130}, {60, -170}},
      // Middle: y -= (-40 + 200) / 2 - 15 = 65.
      {A::MiddleCenter, {7.5f, -65}, {52.5f, -65}, {30, -105}},
      {A::MiddleLeft, {0, -65}, {45, -65}, {0, -105}},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    grid->SetTextAlignment(c.alignment);
    const Vector2 expected[] = {c.first, c.second, c.third};
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(At(i).x, expected[i].x) << i;
      EXPECT_FLOAT_EQ(At(i).y, expected[i].y) << i;
    }
  }
}

TEST_F(GridViewCustomTest, HiddenChildrenTakeNoPlaceAndEveryFrameLaysOutAgain) {
  grid->SetPaddingTop(7);
  children[1]->SetActive(false);
  // The layout also sets each placed child's scale back to 1.
  children[0]->transform()->SetLocalScale({3, 3, 1});
  Frames(1);
  EXPECT_FLOAT_EQ(At(0).x, 0);
  EXPECT_FLOAT_EQ(At(2).x, 45);  // moves up beside the first
  EXPECT_FLOAT_EQ(At(2).y, 7);
  EXPECT_FLOAT_EQ(children[0]->transform()->LocalScale().x, 1);
  Rt(children[2])->SetAnchoredPosition({300, 300});
  Frames(1);
  EXPECT_FLOAT_EQ(At(2).x, 45);
}

TEST_F(GridViewCustomTest, AChildAsWideAsWhatIsLeftStartsANewRow) {
  Rt(children[1])->SetSizeDelta({50, 30});  // 45 + 50 + 5 reaches the width of 100
  grid->RandText();
  EXPECT_FLOAT_EQ(At(1).x, 0);
  EXPECT_FLOAT_EQ(At(1).y, -30);
  // The third child wraps by the same rule: 50 + 5 + 40 + 5 reaches 100 again, so each child has
  // its own row, 30 apart.
  EXPECT_FLOAT_EQ(At(2).y, -60);
}

}  // namespace
}  // namespace game
