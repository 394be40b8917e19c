/*
 * Runs UpdateHelper and PersistentSingleTon in the engine loop. The first forwards frames and
 * fixed steps to callbacks that may be left unset; the second keeps its object when another scene
 * is loaded. The effects are seen through counters that the callbacks raise and weak references
 * that turn empty when an object is destroyed.
 */
#include "game/common/update_helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/common/persistent_single_ton.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class UpdateHelperTest : public support::EngineTest {};

TEST_F(UpdateHelperTest, CallsTheFrameAndStepCallbacksWhenSet) {
  auto* helper = engine::GameObject::Create("UpdateHelper")->AddComponent<UpdateHelper>();
  EXPECT_EQ(UpdateHelper::Instance(), helper);
  Frames(1);  // neither callback set: nothing to call
  int frames = 0;
  int steps = 0;
  helper->update = [&frames] { ++frames; };
  helper->fixedUpdate = [&steps] { ++steps; };
  // One second gives 60 frames and 1 / 0.02 = 50 steps, where the step count may be one off at the
  // edges.
  RunFor(1.0);
  EXPECT_EQ(frames, 60);
  EXPECT_NEAR(steps, 50, 1);  // 0.02 s steps
}

TEST_F(UpdateHelperTest, PersistentSingleTonKeepsItsObjectAcrossSceneLoads) {
  engine::SceneManager::Register("Next", [] {});
  auto* kept = engine::GameObject::Create("Audio");
  kept->AddComponent<PersistentSingleTon>();
  engine::WeakRef<engine::GameObject> keptRef(kept);
  // The control: it has to vanish, or the load did not clear the scene and the kept object proves
  // nothing.
  engine::WeakRef<engine::GameObject> scenery(engine::GameObject::Create("Scenery"));
  (void)engine::SceneManager::LoadSceneAsync("Next");
  Frames(2);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(scenery);
}

}  // namespace
}  // namespace game
