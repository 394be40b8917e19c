// Unit views: animations, the hit-frame callback, sides, pooled reuse and the floating HP bar.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/hp_bar_helper.h"
#include "game/masterdata/unit_skeletons.h"
#include "game/model/army.h"
#include "support/unit_battle_fixture.h"

namespace {

using game::Team;

// Drives spawned unit views through their animation, attack callback, pooling and HP bar, and
// reads the results from the skeleton state and the transforms. An attack has two halves:
// TriggerEventAttack stores a callback, and the "attack" event of the playing animation runs it
// once and clears it. The bar is a separate object under the UI root that is moved to its unit in
// physics steps, so the bar tests advance the clock with FixedSteps before they compare positions.
class UnitView : public support::UnitBattleTest {
 protected:
  // Gives "" when track 0 is empty, so a view that plays nothing shows up as a failed comparison
  // and not as a null access.
  static std::string Playing(game::ArmyView* view) {
    auto entry = view->skeletonAnimation->state()->GetCurrent(0);
    return entry ? entry->AnimationName() : "";
  }
  // Needs a current entry on track 0, which is why the tests check Playing first.
  static bool Looping(game::ArmyView* view) { return view->skeletonAnimation->state()->GetCurrent(0)->Loop(); }
  static engine::Slider* Bar(game::ArmyView* view) { return view->barHelper->hpBar.get(); }
};

TEST_F(UnitView, SpawnedViewRunsAndIsDressedForItsSide) {
  auto mine = Spawn(1, Team::Character, {-5, 0, 0});
  auto theirs = Spawn(1, Team::Enemy, {5, 0, 0});
  game::ArmyView* player = ViewOf(mine);
  game::ArmyView* enemy = ViewOf(theirs);

  EXPECT_EQ(Playing(player), "run");
  EXPECT_TRUE(Looping(player));
  EXPECT_EQ(player->id, 1);
  EXPECT_EQ(player->skeletonAnimation->skeleton()->SkinName(), "clubman");
  // The attachment is checked as well as the skin name, because it shows that the slot itself was
  // filled from the new skin.
  EXPECT_EQ(player->skeletonAnimation->skeleton()->GetAttachment("body"), "clubman/body");
  EXPECT_EQ(enemy->skeletonAnimation->skeleton()->SkinName(), "clubman_enemy");
  EXPECT_EQ(enemy->skeletonAnimation->skeleton()->GetAttachment("body"), "clubman_enemy/body");
  // The sign of the x scale tells the sides apart: negative mirrors the player's unit, positive
  // leaves the enemy's as drawn.
  EXPECT_LT(player->transform()->LocalScale().x, 0);
  EXPECT_GT(enemy->transform()->LocalScale().x, 0);
}

TEST_F(UnitView, HitFrameFiresThePendingCallbackOnceThenTheAttackFallsBackToIdle) {
  auto unit = Spawn(1, Team::Character, {-5, 0, 0});
  game::ArmyView* view = ViewOf(unit);
  Puppet(view);
  int fired = 0;
  view->TriggerEventAttack([&fired] { ++fired; });
  view->PlayAttack(false);

  // Stops 0.05 s before the hit frame; the next 0.1 s carries the animation to 0.05 s past it, so
  // the callback has to fire in that window.
  RunFor(game::UnitSkeletons::kAttackHitFrame - 0.05);
  EXPECT_EQ(fired, 0);
  RunFor(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(view->attackEvent);
  view->PlayAttack(false);  // a hit frame with nothing pending does nothing
  // Outlasts the whole attack, which was started without looping, so the fallback to the looping
  // idle has already happened.
  RunFor(game::UnitSkeletons::kAttackDuration + 0.05);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(Playing(view), "idle");
  EXPECT_TRUE(Looping(view));
}

TEST_F(UnitView, OtherEventsLeaveThePendingCallback) {
  auto unit = Spawn(1, Team::Character, {-5, 0, 0});
  game::ArmyView* view = ViewOf(unit);
  int fired = 0;
  view->TriggerEventAttack([&fired] { ++fired; });
  engine::SkeletonData::EventData footstep;
  footstep.name = "footstep";
  // The event goes straight to the handler with a null track entry, so no animation time is needed
  // and the event name alone decides.
  view->HandleEvent(nullptr, footstep);
  EXPECT_EQ(fired, 0);
  engine::SkeletonData::EventData hit;
  hit.name = "attack";
  view->HandleEvent(nullptr, hit);
  // The first hit used up the callback, so the second finds none and the count stays at 1.
  view->HandleEvent(nullptr, hit);
  EXPECT_EQ(fired, 1);
}

TEST_F(UnitView, PooledViewReusedForANewUnitStartsRunningWithNoPendingCallback) {
  // One hit point is left so that a single CauseDamage kills the unit while its attack is still
  // pending.
  auto first = Spawn(1, Team::Enemy, {5, 0, 0}, [](game::Army& a) { a.Hp() = 1; });
  game::ArmyView* view = ViewOf(first);
  Puppet(view);
  view->PlayAttack(false);
  view->TriggerEventAttack([] { FAIL() << "a callback of the old unit fired"; });
  auto killer = Spawn(1, Team::Character, {-5, 0, 0});
  first->CauseDamage(killer);
  ASSERT_FALSE(view->gameObject()->ActiveSelf());
  RunFor(2.1);  // the pool's return delay

  auto second = Spawn(1, Team::Enemy, {5, 0, 0});
  // The same address proves that the pool handed the old view back; without this the checks below
  // could pass on a fresh view.
  ASSERT_EQ(ViewOf(second), view);
  EXPECT_EQ(Playing(view), "run");
  EXPECT_FALSE(view->attackEvent);
  // The first unit died with 1 HP, so 50 for both maximum and value shows that the bar was set
  // again from the new unit.
  EXPECT_FLOAT_EQ(view->barHelper->maxValue(), 50);
  EXPECT_FLOAT_EQ(view->barHelper->Value(), 50);
  // Gives a leftover callback time to fire, in which case its FAIL is reported here.
  RunFor(1.0);
}

TEST_F(UnitView, HpBarFloatsOverItsUnitUnderTheUiObject) {
  auto unit = Spawn(1, Team::Character, {-5, 0.3f, 0});
  game::ArmyView* view = ViewOf(unit);
  Puppet(view);  // the bar follows in the physics step, before that step's movement
  engine::Slider* bar = Bar(view);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->gameObject()->Parent(), uiRoot);
  EXPECT_TRUE(bar->gameObject()->ActiveSelf());

  FixedSteps(3);
  EXPECT_EQ(bar->transform()->Position(), view->transform()->Position());
  view->transform()->SetPosition({1, 2, 0});
  FixedSteps(1);
  EXPECT_EQ(bar->transform()->Position(), engine::Vector3(1, 2, 0));

  // Hiding the unit switches its bar off at once and parks it at (100, 100, 100), with no physics
  // step in between.
  view->gameObject()->SetActive(false);
  EXPECT_FALSE(bar->gameObject()->ActiveSelf());
  EXPECT_EQ(bar->transform()->Position(), engine::Vector3(100, 100, 100));
  view->gameObject()->SetActive(true);
  EXPECT_TRUE(bar->gameObject()->ActiveSelf());
  // The unit still stands at (1, 2, 0). A bar that moved only when its unit's position changed
  // would stay parked.
  FixedSteps(1);
  EXPECT_EQ(bar->transform()->Position(), engine::Vector3(1, 2, 0)) << "a unit back where it was takes its bar back";

  // The bar hangs under the UI root and not under the view, so destroying the view does not take
  // it along through the hierarchy. The weak reference can be tested after the object is gone,
  // which the raw pointer cannot.
  engine::WeakRef<engine::GameObject> barObject(bar->gameObject());
  engine::GameObject::Destroy(view->gameObject());
  Frames(2);
  EXPECT_FALSE(barObject);
}

TEST_F(UnitView, ASliderPutInAsTheHpBarIsTheOneThatFollowsFromTheNextStep) {
  auto unit = Spawn(1, Team::Character, {-5, 0.3f, 0});
  game::ArmyView* view = ViewOf(unit);
  Puppet(view);
  engine::Slider* first = Bar(view);
  FixedSteps(1);
  auto* other = engine::GameObject::Create("OtherBar", uiRoot)->AddComponent<engine::Slider>();
  view->barHelper->hpBar = other;
  view->transform()->SetPosition({1, 2, 0});
  FixedSteps(1);
  EXPECT_EQ(other->transform()->Position(), engine::Vector3(1, 2, 0));
  // The first bar was placed at (-5, 0.3, 0) by the earlier step and has not been moved since the
  // swap.
  EXPECT_NE(first->transform()->Position(), engine::Vector3(1, 2, 0)) << "the replaced bar stays behind";
  view->barHelper->hpBar = first;
  // The unit has not moved since the last step, yet the bar put back must still be brought to it.
  FixedSteps(1);
  EXPECT_EQ(first->transform()->Position(), engine::Vector3(1, 2, 0));
}

}  // namespace
