/*
 * Checks how units and homes take damage and how unit stats are scaled. CauseDamage on the target
 * lowers its HP and passes the attacker to onBehurt; a unit at 0 HP or below is then removed from
 * ArmyVM, whose listeners are notified, while a home raises OnStopGame through EventManager. Both
 * of these are shared state, so the tests that use them clear them before and after. The scaling
 * tests work on single units and compare the rounded results.
 */
#include "game/model/army.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "game/common/event_manager.h"
#include "game/masterdata/army_data.h"
#include "game/model/army_scaling.h"
#include "game/model/home.h"
#include "game/model/player.h"
#include "game/viewmodel/army_vm.h"

namespace game {
namespace {

// Builds a unit without a table row: only HP, attack and team are set, and the rest keeps its
// defaults.
std::shared_ptr<Army> UnitWith(int hp, int atk, Team team = Team::Enemy) {
  auto army = std::make_shared<Army>();
  army->Hp() = hp;
  army->atk = atk;
  army->team = team;
  return army;
}

// Counts the notices of ArmyVM and the hit callbacks of one model.
struct Recorder {
  // Kept in order of arrival, so a unit that is added and then killed leaves Add followed by
  // Remove.
  std::vector<BindingStatus> notices;
  std::vector<std::shared_ptr<Army>> attackers;
  void OnBind(std::shared_ptr<Army> /*army*/, BindingStatus status) { notices.push_back(status); }
  void OnBehurt(std::shared_ptr<Army> attacker) { attackers.push_back(std::move(attacker)); }
};

// Gives each test an empty ArmyVM with the recorder bound to it.
class ArmyDamage : public ::testing::Test {
 protected:
  ArmyDamage() {
    // Cleared before binding, so that units left over from other tests cause no notices in the
    // recorder.
    ArmyVM::Instance().Clear();
    ArmyVM::Instance().OnBind({&recorder, &Recorder::OnBind});
  }
  ~ArmyDamage() override {
    // Unbound before the clear, so that the clear is not recorded and ArmyVM keeps no pointer to a
    // member that dies with the fixture.
    ArmyVM::Instance().Unbind({&recorder, &Recorder::OnBind});
    ArmyVM::Instance().Clear();
  }
  Recorder recorder;
};

TEST(Army, CreationFromARowCopiesTheStatsWithAFreshIdLockedAndForItsTeam) {
  // No table is built here: the unit rows come from the assets, and the test compares against
  // whatever the first row holds.
  const ArmyData* table = ArmyData::Instance();
  ASSERT_NE(table, nullptr);
  const ArmyInfo& info = table->ArmyInfos().front();
  Army a(info, Team::Character);
  Army b(info, Team::Enemy);
  EXPECT_NE(a.id, b.id);
  EXPECT_EQ(a.armyID, info.armyID);
  EXPECT_EQ(a.name, info.name);
  EXPECT_EQ(a.team, Team::Character);
  EXPECT_EQ(b.team, Team::Enemy);
  EXPECT_EQ(a.Hp().Value(), info.HP);
  EXPECT_EQ(a.atk, info.atk);
  EXPECT_FLOAT_EQ(a.rageAtk, info.rageAtk);
  EXPECT_FLOAT_EQ(a.speed, info.speed);
  EXPECT_FLOAT_EQ(a.durationSkill, info.durationSkill);
  EXPECT_FALSE(a.isOpen().Value());
  // Pointer equality: Info returns the table's own row, not a copy. The front row cannot be hidden
  // by a duplicate id, since lookups take the first match.
  EXPECT_EQ(a.Info(), &info);
  EXPECT_EQ(Army().Info(), nullptr);  // armyID 0 has no row
}

TEST_F(ArmyDamage, HitsSubtractTheAttackAndTheKillingOneRemovesTheUnitOnce) {
  struct Case {
    int hp;
    int atk;
    int hpAfter;
    bool dies;
  };
  // The cases are overkill, exact kill and survival. 5 - 8 stays at -3 and is not raised to 0, 8 -
  // 8 = 0 already counts as dead, and 9 - 8 = 1 lives on.
  for (const Case& c : {Case{5, 8, -3, true}, Case{8, 8, 0, true}, Case{9, 8, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.hp << " HP hit by " << c.atk);
    recorder.notices.clear();
    recorder.attackers.clear();
    auto target = UnitWith(c.hp, 0);
    auto attacker = UnitWith(10, c.atk, Team::Character);
    // Produces the Add notice; the unit has to be listed here for its death to give a Remove.
    ArmyVM::Instance().AddModel(target);
    target->onBehurt.Add({&recorder, &Recorder::OnBehurt});

    target->CauseDamage(attacker);

    EXPECT_EQ(target->Hp().Value(), c.hpAfter);
    // The killing hit reports its attacker too, so there is one entry whether the unit dies or
    // not.
    EXPECT_EQ(recorder.attackers, std::vector<std::shared_ptr<Army>>{attacker});
    EXPECT_EQ(target->IsDestroy(), c.dies);
    const std::vector<BindingStatus> expected = c.dies ? std::vector{BindingStatus::Add, BindingStatus::Remove}
                                                       : std::vector{BindingStatus::Add};
    EXPECT_EQ(recorder.notices, expected);

    if (c.dies) {  // a dead unit takes no further hits and is not removed again
      target->CauseDamage(attacker);
      EXPECT_EQ(target->Hp().Value(), c.hpAfter);
      EXPECT_EQ(recorder.attackers.size(), 1u);
      EXPECT_EQ(recorder.notices, expected);
    }
    target->onBehurt.Clear();
  }
}

TEST_F(ArmyDamage, HpListenersHearEveryHit) {
  auto target = UnitWith(20, 0);
  auto attacker = UnitWith(10, 6);
  std::vector<int> seen;
  // Binding adds nothing to seen, only the hits do: 20 - 6 = 14, then 14 - 6 = 8.
  target->Hp().OnBind({&seen, "hp", [&seen](int hp) { seen.push_back(hp); }});
  target->CauseDamage(attacker);
  target->CauseDamage(attacker);
  EXPECT_EQ(seen, (std::vector<int>{14, 8}));
}

TEST(Home, TheHitThatEmptiesTheBaseStopsTheGameOnceWithItsTeam) {
  EventManager::Reset();
  std::vector<Team> stopped;
  // any_cast demands the exact type, so an event sent with anything but a Team would throw
  // bad_any_cast.
  EventManager::Resgister(EventID::OnStopGame, {&stopped, "stop", [&stopped](std::any team) {
                                                  stopped.push_back(std::any_cast<Team>(team));
                                                }});
  Home home;
  home.team = Team::Enemy;
  home.Hp() = 100;
  auto attacker = UnitWith(10, 150, Team::Character);
  int hits = 0;
  home.onBehurt.Add({&hits, "hit", [&hits](std::shared_ptr<Army>) { ++hits; }});

  home.CauseDamage(attacker);
  home.CauseDamage(attacker);  // the same frame or later: ignored

  // 100 - 150 = -50, and not -200: the second hit changes no HP, calls no callback and sends no
  // second event. The event carries the team of the fallen home, not that of the attacker.
  EXPECT_EQ(home.Hp().Value(), -50);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(stopped, std::vector<Team>{Team::Enemy});
  // The handler refers to a local vector, so it must be gone before the test returns.
  EventManager::Reset();
}

TEST(ArmyScaling, EnemyUnitsAreScaledUpToTheNextWholeNumber) {
  // The factor is 1.2 to the power of the argument: 1, 1.2 and 1.2 × 1.2 = 1.44.
  EXPECT_FLOAT_EQ(ArmyScaling::PercentMap(0), 1.0f);
  EXPECT_FLOAT_EQ(ArmyScaling::PercentMap(1), 1.2f);
  EXPECT_FLOAT_EQ(ArmyScaling::PercentMap(2), 1.44f);
  EXPECT_EQ(ArmyScaling::ScaleUp(7, 1.2f), 9);  // ceil(8.4)
  EXPECT_EQ(ArmyScaling::ScaleUp(30, 1.2f), 36);
  // The product is taken in single precision, where 1.2f x 50 lies just above 60.
  EXPECT_EQ(ArmyScaling::ScaleUp(50, 1.2f), 61);

  auto army = UnitWith(50, 7);
  army->speed = 1.5f;
  // Attack and HP are scaled and rounded up, while speed keeps its 1.5.
  ArmyScaling::ApplyPercentMap(*army, ArmyScaling::PercentMap(1));
  EXPECT_EQ(army->atk, 9);
  EXPECT_EQ(army->Hp().Value(), 61);
  EXPECT_FLOAT_EQ(army->speed, 1.5f);

  auto firstCycle = UnitWith(50, 7);
  // With a factor of 1 the products are exact, so rounding up adds nothing.
  ArmyScaling::ApplyPercentMap(*firstCycle, ArmyScaling::PercentMap(0));
  EXPECT_EQ(firstCycle->atk, 7);
  EXPECT_EQ(firstCycle->Hp().Value(), 50);
}

TEST(ArmyScaling, ResearchRaisesPlayerUnitsByThePercentOfEachResearch) {
  struct Case {
    int research;  // research count; attack and HP counts follow from it
    int atk;
    int hp;
  };
  // 1 % per research of a kind, cut toward zero: research 5 is 2 attack and 2 HP researches
  // (7.14 and 51), research 298 is 100 and 99 (14 and 99.5).
  for (const Case& c : {Case{0, 7, 50}, Case{5, 7, 51}, Case{298, 14, 99}, Case{300, 14, 100}}) {
    SCOPED_TRACE(c.research);
    Player player(nullptr);
    // The expected counts follow a cycle of three: attack, then HP, then one that raises neither.
    // 298 is 99 full cycles and one more, so attack has 100 and HP 99.
    player.Research() = c.research;
    auto army = UnitWith(50, 7, Team::Character);
    ArmyScaling::ApplyResearch(*army, player);
    EXPECT_EQ(army->atk, c.atk);
    EXPECT_EQ(army->Hp().Value(), c.hp);
  }
  EXPECT_EQ(ArmyScaling::ResearchBonus(7, 250, 1), 24);  // 7 × 3.5 = 24.5
}

TEST(ArmyScaling, ResearchBonusTakesTheRealPercentageCutTowardZero) {
  struct Case {
    // percent is the gain of one research, so the gains add up instead of compounding: 1200 with 3
    // researches of 5 % gains 15 % and becomes 1380.
    int value, count, percent, expected;
  };
  // 50 with one research is 50.5 and is cut to 50. 100 with seven is exactly 107, where a product
  // slightly too low would be cut to 106. Doubling 2000000000 exceeds an int and stops at
  // 2147483647.
  for (const Case& c :
       {Case{50, 0, 1, 50}, Case{50, 1, 1, 50}, Case{50, 2, 1, 51}, Case{100, 1, 1, 101}, Case{100, 7, 1, 107},
        Case{7, 15, 1, 8}, Case{1200, 3, 5, 1380}, Case{99, 1, 1, 99}, Case{2000000000, 100, 1, 2147483647}}) {
    SCOPED_TRACE(testing::Message() << c.value << " x " << c.count << " x " << c.percent);
    EXPECT_EQ(ArmyScaling::ResearchBonus(c.value, c.count, c.percent), c.expected);
  }
}

}  // namespace
}  // namespace game
