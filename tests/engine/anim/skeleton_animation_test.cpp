#include "engine/anim/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/anim/skeleton_graphic.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public support::EngineTest {
 protected:
  SkeletonAnimationTest() {
    auto data = std::make_shared<SkeletonData>("unit");
    data->AddAnimation("attack", 1.0f, {{"attack", 0.4f}});
    auto* go = GameObject::Create("Unit");
    body = go->AddComponent<SkeletonAnimation>(data);
    body->state()->Event += [this](TrackEntry*, const SkeletonData::EventData&) { ++hits; };
    body->state()->SetAnimation(0, "attack", true);
  }
  SkeletonAnimation* body = nullptr;
  int hits = 0;
};

TEST_F(SkeletonAnimationTest, AdvancesWithGameTimeSoDoubleSpeedHalvesTheWait) {
  Time::SetTimeScale(2);
  RunFor(0.18);  // 0.36 s of game time
  EXPECT_EQ(hits, 0);
  RunFor(0.04);
  EXPECT_EQ(hits, 1);
  ASSERT_FALSE(body->skeleton()->Pose().empty());
  EXPECT_EQ(body->skeleton()->Pose()[0].animation, "attack");
}

TEST_F(SkeletonAnimationTest, GameTimeScaleZeroFreezesAndUnscaledFiguresKeepMoving) {
  Time::SetTimeScale(0);
  RunFor(3);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(body->state()->GetCurrent(0)->TrackTime(), 0.0f);
  body->SetUnscaledTime(true);
  RunFor(0.5);
  EXPECT_EQ(hits, 1);
}

TEST_F(SkeletonAnimationTest, ComponentTimeScaleAndInactiveObjectStopTheClock) {
  body->SetTimeScale(0.5f);
  RunFor(0.7);  // 0.35 s of animation time
  EXPECT_EQ(hits, 0);
  body->gameObject()->SetActive(false);
  RunFor(2);
  EXPECT_EQ(hits, 0);
  body->gameObject()->SetActive(true);
  RunFor(0.2);
  EXPECT_EQ(hits, 1);
}

TEST(SkeletonRenderer, SwapsMaterialsInEverySlotAndDrawsOnlyWhenEnabled) {
  MainLoop::Reset();
  auto* go = GameObject::Create("Unit");
  auto* renderer = go->AddComponent<SkeletonRenderer>(2);
  EXPECT_FALSE(renderer->IsVisible()) << "nothing to draw without a figure";
  go->AddComponent<SkeletonGraphic>(nullptr);
  EXPECT_TRUE(renderer->IsVisible());
  const auto kept = renderer->Materials();
  renderer->SetMaterial(Material::FlatWhite);
  EXPECT_EQ(renderer->Materials(), (std::vector<Material>{Material::FlatWhite, Material::FlatWhite}));
  renderer->SetMaterials(kept);
  EXPECT_EQ(renderer->GetMaterial(), Material::Default);
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->IsVisible());
  MainLoop::Reset();
}

}  // namespace
}  // namespace engine
