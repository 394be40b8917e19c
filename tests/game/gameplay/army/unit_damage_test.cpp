// The damage rule as seen through unit views: HP, HP bar, removal, hit feedback.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"
#include "engine/loop/time.h"
#include "engine/ui/slider.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/hp_bar_helper.h"
#include "game/model/army.h"
#include "game/viewmodel/army_vm.h"
#include "support/case_name.h"
#include "support/unit_battle_fixture.h"

namespace {

using game::Team;

// Puts a victim at x 2 and an attacker at x -2. The tests call CauseDamage themselves, so the
// number and moment of hits are theirs to decide.
class UnitDamage : public support::UnitBattleTest {
 protected:
  // The HP goes in through Spawn's callback, early enough for the bar to take it as its full
  // value: Victim(40) gets a bar with a maxValue of 40.
  std::shared_ptr<game::Army> Victim(int hp) {
    auto victim = Spawn(1, Team::Enemy, {2, 0, 0}, [hp](game::Army& a) { a.Hp() = hp; });
    Puppet(ViewOf(victim));
    return victim;
  }
  std::shared_ptr<game::Army> Attacker(int atk) {
    auto attacker = Spawn(1, Team::Character, {-2, 0, 0}, [atk](game::Army& a) { a.atk = atk; });
    Puppet(ViewOf(attacker));
    return attacker;
  }
  static engine::SkeletonRenderer* Renderer(game::ArmyView* view) {
    return view->GetComponent<engine::SkeletonRenderer>();
  }
  // Compares shared pointers, so it looks for this very unit and not for one with equal values.
  static bool IsListed(const std::shared_ptr<game::Army>& army) {
    const auto& models = game::ArmyVM::Instance().GetModels();
    return std::find(models.begin(), models.end(), army) != models.end();
  }
  // Gives the first pooled object of that name, or null if there is none, so check the result
  // before using it.
  engine::GameObject* PooledChild(const std::string& name) {
    for (engine::Transform* child : poolObject->transform()->Children())
      if (child->gameObject()->Name() == name) return child->gameObject();
    return nullptr;
  }
};

struct HitCase {
  int hp, atk, hpAfter;
  bool killed;
  // Keep hpAfter out of the name: it can be negative, and GoogleTest accepts no minus sign in a
  // test name.
  [[nodiscard]] std::string Name() const {
    return "Hp" + std::to_string(hp) + "Atk" + std::to_string(atk) + (killed ? "Kills" : "Survives");
  }
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* out) { support::PrintCaseName(c, out); }

class UnitDamageTable : public UnitDamage, public testing::WithParamInterface<HitCase> {};

TEST_P(UnitDamageTable, OneHitRemovesExactlyTheAttackersAtk) {
  const HitCase c = GetParam();
  auto victim = Victim(c.hp);
  auto attacker = Attacker(c.atk);
  // Fetched before the hit, since a killing hit hands the view back to the pool.
  game::ArmyView* view = ViewOf(victim);
  int hurt = 0;
  view->onBehurt.Add([&hurt](std::shared_ptr<game::Army>) { ++hurt; });

  victim->CauseDamage(attacker);

  // HP is not held at zero: 5 - 8 leaves -3.
  EXPECT_EQ(victim->Hp().Value(), c.hpAfter);
  EXPECT_EQ(hurt, 1);
  EXPECT_EQ(victim->IsDestroy(), c.killed);
  EXPECT_EQ(IsListed(victim), !c.killed);
  // A dead unit's view goes back to the pool (inactive); a live one shows the new HP.
  EXPECT_EQ(view->gameObject()->ActiveSelf(), !c.killed);
  if (!c.killed) {
    EXPECT_FLOAT_EQ(view->barHelper->Value(), static_cast<float>(c.hpAfter));
  }
}

// The middle rows sit on either side of the limit: 8 - 8 = 0 kills, while 9 - 8 = 1 survives.
INSTANTIATE_TEST_SUITE_P(Hits, UnitDamageTable,
                         testing::Values(HitCase{5, 8, -3, true}, HitCase{8, 8, 0, true}, HitCase{9, 8, 1, false},
                                         HitCase{50, 6, 44, false}),
                         support::CaseName);

TEST_F(UnitDamage, ADeadUnitTakesNoFurtherHitAndCallsNothing) {
  auto victim = Victim(5);
  auto attacker = Attacker(8);
  int hurt = 0;
  int removed = 0;
  ViewOf(victim)->onBehurt.Add([&hurt](std::shared_ptr<game::Army>) { ++hurt; });
  // Kept in a variable because Unbind below is given the same Action that was bound.
  const game::ArmyVM::Action counter{this, "count", [&removed](std::shared_ptr<game::Army>, game::BindingStatus s) {
                                       if (s == game::BindingStatus::Remove) ++removed;
                                     }};
  game::ArmyVM::Instance().OnBind(counter);

  victim->CauseDamage(attacker);
  victim->CauseDamage(attacker);
  // The callback refers to the local removed, while ArmyVM outlives this test, so it must not stay
  // bound.
  game::ArmyVM::Instance().Unbind(counter);

  // 5 - 8 = -3 from the first hit; a second one that counted would leave -11.
  EXPECT_EQ(victim->Hp().Value(), -3);
  EXPECT_EQ(hurt, 1);
  EXPECT_EQ(removed, 1);
}

TEST_F(UnitDamage, HpBarStartsFullAndFollowsEveryChange) {
  auto victim = Victim(40);
  auto attacker = Attacker(15);
  game::HPBarHelper* bar = ViewOf(victim)->barHelper;
  EXPECT_FLOAT_EQ(bar->maxValue(), 40);
  EXPECT_FLOAT_EQ(bar->Value(), 40);
  victim->CauseDamage(attacker);
  EXPECT_FLOAT_EQ(bar->Value(), 25);
  // A direct write to the HP moves the bar too, and upwards as well as down.
  victim->Hp() = 30;
  EXPECT_FLOAT_EQ(bar->Value(), 30);
}

TEST_F(UnitDamage, KillingHitFlashesAndLeavesATenthScaleDeathEffectForOneAndAHalfRealSeconds) {
  auto victim = Victim(5);
  auto attacker = Attacker(8);
  game::ArmyView* view = ViewOf(victim);
  // Read before the hit, while the view still stands where the unit dies.
  const engine::Vector3 where = view->transform()->Position();
  engine::Time::SetTimeScale(2);  // the effect's stay is real time

  victim->CauseDamage(attacker);

  EXPECT_TRUE(view->isEffect);
  EXPECT_EQ(Renderer(view)->GetMaterial(), engine::Material::FlatWhite);
  engine::GameObject* effect = PooledChild("Dead");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_EQ(effect->transform()->Position(), where);
  EXPECT_EQ(effect->transform()->LocalScale(), engine::Vector3(0.1f, 0.1f, 0.1f));
  // Checks at 1.4 and 1.6 real seconds enclose the 1.5. Counted in game time at double speed, the
  // effect would be gone after 0.75.
  RunFor(1.4);
  EXPECT_TRUE(effect->ActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(effect->ActiveSelf());
  // The flash completed although the view was pooled at once.
  EXPECT_FALSE(view->isEffect);
  EXPECT_EQ(Renderer(view)->GetMaterial(), engine::Material::Default);
}

TEST_F(UnitDamage, HitsWithinOneFlashGiveOneFlash) {
  auto victim = Victim(100);
  auto attacker = Attacker(1);
  game::ArmyView* view = ViewOf(victim);
  engine::SkeletonRenderer* renderer = Renderer(view);
  // Counts changes from another material to white, not white frames, so a blink lasting several
  // frames counts once.
  int whiteBlinks = 0;
  bool white = false;
  // Looks at the material once per frame for the given game time. white is kept outside, so a
  // blink that spans two calls is not counted twice.
  auto watch = [&](double seconds) {
    const double end = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < end) {
      Frames(1);
      const bool now = renderer->GetMaterial() == engine::Material::FlatWhite;
      if (now && !white) ++whiteBlinks;
      white = now;
    }
  };

  victim->CauseDamage(attacker);
  // The hit turns the renderer white at once, before watch takes its first look, so that first
  // blink is entered by hand.
  white = true;
  whiteBlinks = 1;
  watch(0.1);
  victim->CauseDamage(attacker);  // inside the running flash: ignored
  watch(0.5);
  // One blink entered by hand and two seen by watch. A flash started again by the second hit would
  // have upset this count.
  EXPECT_EQ(whiteBlinks, 3);
  EXPECT_FALSE(view->isEffect);

  victim->CauseDamage(attacker);  // after it: a new flash
  EXPECT_TRUE(view->isEffect);
  // Three hits of 1 take 100 to 97: the hit that started no flash still cost HP.
  EXPECT_EQ(victim->Hp().Value(), 97);
}

}  // namespace
