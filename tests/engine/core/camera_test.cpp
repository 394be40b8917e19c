/*
 * Checks how an orthographic camera converts between world units and screen pixels, and which
 * camera the canvases offer as the camera-space one. The conversion depends on the screen size,
 * which is global state, so the first test sets it before it converts a point. The second test
 * builds canvases in a fixed order, since the search takes the first that qualifies.
 */
#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class CameraTest : public support::EngineTest {
 protected:
  static Camera* MakeCamera(Vector3 at, float size) {
    auto* go = GameObject::Create("Camera");
    go->transform()->SetPosition(at);
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(size);
    return camera;
  }
  static Canvas* MakeCanvas(Canvas::RenderMode mode, Camera* camera) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetRenderMode(mode);
    canvas->SetWorldCamera(camera);
    return canvas;
  }
};

TEST_F(CameraTest, WorldPointsMapToScreenPixelsAroundTheCameraWithTheScreenAspect) {
  Screen::SetSize(800, 400);
  Camera* camera = MakeCamera({10, 20, -5}, 2);  // 4 units tall: 100 pixels per unit
  EXPECT_EQ(camera->WorldToScreenPoint({10, 20, 0}), (Vector3{400, 200, 5}));
  // The point lies 4 units right and 2 up: 400 + 4 * 100 = 800 and 200 + 2 * 100 = 400. The z
  // result is the distance from the camera, 0 - (-5) = 5, which the way back needs to find z = 0
  // again.
  EXPECT_EQ(camera->WorldToScreenPoint({14, 22, 0}), (Vector3{800, 400, 5})) << "top-right corner";
  EXPECT_EQ(camera->WorldToScreenPoint({6, 18, 0}), (Vector3{0, 0, 5})) << "bottom-left corner";
  EXPECT_EQ(camera->ScreenToWorldPoint({800, 400, 5}), (Vector3{14, 22, 0}));
  camera->SetOrthographicSize(0);
  EXPECT_EQ(camera->OrthographicSize(), 2) << "a size that is not positive is ignored";
}

TEST_F(CameraTest, TheFirstActiveCameraSpaceCanvasWithACameraGivesTheCamera) {
  Camera* first = MakeCamera({}, 5);
  Camera* second = MakeCamera({}, 5);
  EXPECT_EQ(Canvas::FirstCameraSpaceCamera(), nullptr);
  // The first three canvases each miss one condition: the mode, the camera, or being active.
  MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, first);
  MakeCanvas(Canvas::RenderMode::ScreenSpaceCamera, nullptr);
  Canvas* hidden = MakeCanvas(Canvas::RenderMode::ScreenSpaceCamera, first);
  hidden->gameObject()->SetActive(false);
  MakeCanvas(Canvas::RenderMode::ScreenSpaceCamera, second);
  EXPECT_EQ(Canvas::FirstCameraSpaceCamera(), second);

  GameObject::Destroy(second->gameObject());
  Frames(1);
  EXPECT_EQ(Canvas::FirstCameraSpaceCamera(), nullptr) << "a destroyed camera is not handed out";
}

}  // namespace
}  // namespace engine
