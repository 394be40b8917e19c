// The horizontal pager: snapping to the start panel and sliding to another.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/panel/panel_manager.h"
#include "support/ui_fixture.h"

namespace {

// Builds a pager with four panels of width 1280 side by side, at x = 0, 1280, 2560 and 3840.
// Sliding moves the pager, and the panels follow as its children.
class PanelManagerTest : public support::UiTest {
 protected:
  PanelManagerTest() {
    engine::GameObject* canvas = MakeCanvas("Canvas");
    engine::GameObject* pager = MakeElement("Pager", canvas, {0, 50}, {0, 0});
    // Height and depth are not zero, so the start test can tell that snapping changes x alone.
    pager->transform()->SetLocalPosition({0, 50, 3});
    manager = pager->AddComponent<game::PanelManager>();
    for (int i = 0; i < 4; ++i)
      manager->listPanel.emplace_back(
          Rt(MakeElement("Panel", pager, {static_cast<float>(i) * 1280.0f, 0}, {1280, 600})));
  }
  float PanelX(int i) const { return manager->listPanel[static_cast<std::size_t>(i)]->transform()->Position().x; }
  game::PanelManager* manager = nullptr;
};

TEST_F(PanelManagerTest, StartsOnTheStartPanelCentredUnderTheCamera) {
  // Must be set before the first frame, at whose end the pager snaps.
  manager->startPanel = 2;
  const engine::Vector3 before = manager->transform()->Position();
  Frames(1);  // set at the end of the first frame
  EXPECT_FLOAT_EQ(PanelX(2), game::PanelManager::CameraX());
  EXPECT_FLOAT_EQ(manager->transform()->Position().y, before.y);
  EXPECT_FLOAT_EQ(manager->transform()->Position().z, before.z);
}

TEST_F(PanelManagerTest, ChangePanelSlidesForHalfASecond) {
  Frames(1);
  ASSERT_FLOAT_EQ(PanelX(0), game::PanelManager::CameraX());
  engine::Coroutine slide = manager->ChangePanel(3);
  // Half of the 0.5 second slide: panel 3 is still to the right of the camera. The next run brings
  // the total to 0.55, just past the end.
  RunFor(0.25);
  EXPECT_TRUE(slide.Running());
  EXPECT_GT(PanelX(3), game::PanelManager::CameraX());
  RunFor(0.3);
  EXPECT_FALSE(slide.Running());
  EXPECT_FLOAT_EQ(PanelX(3), game::PanelManager::CameraX());

  engine::LogCapture log;
  // Valid indexes are 0 to 3. The returned coroutine tests as false and an error is logged.
  EXPECT_FALSE(manager->ChangePanel(4));  // no such panel: nothing moves
  EXPECT_TRUE(log.ContainsError("PanelManager: no panel 4"));
}

}  // namespace
