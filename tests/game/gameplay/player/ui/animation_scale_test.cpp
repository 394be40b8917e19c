/*
 * Checks the pop-in of an object, which grows from zero to its own scale on each enabling, even
 * with the game paused, and stops when the object is hidden.
 */
#include "game/gameplay/player/ui/animation_scale.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class AnimationScaleTest : public support::EngineTest {};

TEST_F(AnimationScaleTest, EachEnablingPopsTheObjectFromNothingToItsOwnScaleInRealTime) {
  auto* go = engine::GameObject::Create("Reward");
  go->SetActive(false);
  go->transform()->SetLocalScale({2, 2, 1});
  auto* pop = go->AddComponent<AnimationScale>();
  engine::Time::SetTimeScale(0);  // a paused game still sees the pop-in
  // The second round shows that rootScale survives the animation: reading it again from a scale of
  // 0 would leave the object invisible.
  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    EXPECT_FLOAT_EQ(pop->rootScale.x, 2);
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, 0);
    RunFor(0.35);
    EXPECT_GT(go->transform()->LocalScale().x, 2);  // the overshoot of the ease
    RunFor(0.2);
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().z, 1);
    go->SetActive(false);
  }
}

TEST_F(AnimationScaleTest, HidingDuringThePopStopsIt) {
  auto* go = engine::GameObject::Create("Reward");
  go->AddComponent<AnimationScale>();
  RunFor(0.1);
  go->SetActive(false);
  // The scale stays at its value 0.1 s into the pop; hiding does not jump to the end.
  const float frozen = go->transform()->LocalScale().x;
  RunFor(1);
  EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, frozen);
}

}  // namespace
}  // namespace game
