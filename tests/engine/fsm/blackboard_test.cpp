/*
 * Checks that the blackboard returns a value only under the type it was stored as, and that a
 * stored object pointer turns null once its object is gone.
 */
#include "engine/fsm/blackboard.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class BlackboardTest : public support::EngineTest {};

TEST_F(BlackboardTest, KeepsTypedValuesAndFallsBackOnMissingOrOtherTypes) {
  Blackboard b;
  b.Set("count", 3);
  b.Set("speed", 1.5);  // double is kept as float
  b.Set("alive", true);
  b.Set("name", "knight");
  EXPECT_EQ(b.Get<int>("count"), 3);
  EXPECT_FLOAT_EQ(b.Get<float>("speed"), 1.5f);
  EXPECT_TRUE(b.Get<bool>("alive"));
  EXPECT_EQ(b.Get<std::string>("name"), "knight");
  EXPECT_EQ(b.Get<int>("speed", -1), -1);
  EXPECT_FALSE(b.TryGet<int>("missing").has_value());
  b.Set("count", "three");  // a new type replaces the old value
  EXPECT_EQ(b.Get<int>("count", -1), -1);
  EXPECT_TRUE(b.Remove("count"));
  // Names come back sorted; they were set in the order speed, alive, name.
  EXPECT_EQ(b.Names(), (std::vector<std::string>{"alive", "name", "speed"}));
}

TEST_F(BlackboardTest, ObjectsReadAsNullOnceDestroyed) {
  Blackboard b;
  GameObject* target = GameObject::Create("Enemy");
  b.Set("target", target);
  EXPECT_EQ(b.Get<GameObject*>("target"), target);
  GameObject::Destroy(target);
  // Destruction is carried out at the end of a frame, so one has to pass first.
  Frames(1);
  // The entry itself stays: the name still holds an object value, which now reads as null.
  ASSERT_TRUE(b.TryGet<GameObject*>("target").has_value());
  EXPECT_EQ(*b.TryGet<GameObject*>("target"), nullptr);
  b.Set("target", nullptr);
  EXPECT_EQ(b.Get<GameObject*>("target"), nullptr);
}

}  // namespace
}  // namespace engine
