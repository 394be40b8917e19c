#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Animator;

class AnimatorTest : public support::EngineTest {};

TEST_F(AnimatorTest, ATriggerPlaysItsMotionByNameOrIdentifierAndIsCounted) {
  auto* animator = engine::GameObject::Create("Popup")->AddComponent<Animator>();
  std::string played;
  animator->SetMotion("Open", [&] { played += "open;"; });
  animator->SetTrigger("Open");
  animator->SetTrigger(Animator::StringToHash("Open"));
  animator->SetTrigger("Close");  // no motion bound: only counted
  EXPECT_EQ(played, "open;open;");
  EXPECT_EQ(animator->TriggerCount("Open"), 2);
  EXPECT_EQ(animator->TriggerCount("Close"), 1);
  EXPECT_EQ(animator->LastTrigger(), Animator::StringToHash("Close"));
  EXPECT_NE(Animator::StringToHash("Open"), Animator::StringToHash("Close"));

  animator->SetEnabled(false);
  animator->SetTrigger("Open");
  animator->SetEnabled(true);
  animator->SetMotion("Open", {});
  animator->SetTrigger("Open");
  EXPECT_EQ(played, "open;open;");  // disabled, then unbound
  EXPECT_EQ(animator->TriggerCount("Open"), 3);
}

}  // namespace
