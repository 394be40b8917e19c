// Checks the shipped balance tables in assets/ against what the game expects of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/home_data.h"
#include "game/masterdata/reward_meat_data.h"
#include "game/masterdata/sprite_data.h"
#include "game/masterdata/stage_data.h"
#include "game/masterdata/upgrade_data.h"
#include "support/master_data_reset.h"

namespace game {
namespace {

// The enemy bot has one behaviour template per level, 1 to kBotLevels.
constexpr int kBotLevels = 5;
// Seconds per meat point without a food upgrade.
constexpr float kRefillSeconds = 3.0f;
// Base centres on the lane, in world units.
constexpr float kPlayerBaseX = -8.0f;
// Together with the player's base this makes a lane of 16 units, from which the speed and reach
// limits below are derived.
constexpr float kEnemyBaseX = 8.0f;

// Builds the place named in failure messages, such as StageData.data[3], with the index counted
// from zero.
std::string Where(const char* table, const char* member, std::size_t index) {
  std::ostringstream s;
  s << table << "." << member << "[" << index << "]";
  return s.str();
}

// The index comes from pointer subtraction, so info must refer to an element of this table's own
// list; a copy would give a meaningless index.
std::string Where(const ArmyData& army, const ArmyInfo& info) {
  const auto index = static_cast<std::size_t>(&info - army.ArmyInfos().data());
  return Where("armyData", "_armyInfos", index) + " (" + info.name + ", armyID " + std::to_string(info.armyID) + ")";
}

// A coarse model of one battle, to check that the numbers make sense together. Units walk the
// lane from their base, stop at the nearest foe within reach (or at the enemy base, when it is
// nearer by more than 0.2) and hit it: a melee hit lands kHitFrame s after the swing and the next
// swing follows durationSkill later; a ranged unit (reach beyond the 2.0 of the straight approach)
// starts a shot every durationSkill s that lands kHitFrame + kFlight s later. Each side earns one
// meat point every kRefillSeconds, starts with the price of its first unit and sends its units in
// turn; the enemy, a fair bot, stops after the stage's Count.
class LaneModel {
 public:
  // The rotation borrows its units from ArmyData, so the table must stay loaded while a battle
  // runs.
  struct Side {
    std::vector<const ArmyInfo*> rotation;  ///< units sent in turn; empty sends nothing
    int limit = 0;                          ///< units it may send in total
    int baseHP = 0;
  };
  // Neither flag is set when the time limit ends the battle, and both are set when the two bases
  // fall in the same step.
  struct Outcome {
    bool playerWon = false;
    bool playerLost = false;
    float seconds = 0;
  };

  // Plays one battle in fixed steps and without randomness, so equal input gives an equal outcome.
  // The sides are copied into the lane, which leaves the caller's base HP untouched for another
  // run.
  static Outcome Run(const Side& player, const Side& enemy, float limitSeconds) {
    LaneModel lane(player, enemy);
    Outcome outcome;
    for (float t = 0; t < limitSeconds; t += kStep) {
      lane.Step(t);
      // Written before the break, so it holds the start of the step in which the battle ended.
      outcome.seconds = t;
      outcome.playerWon = lane._sides[kEnemy].baseHP <= 0;
      outcome.playerLost = lane._sides[kPlayer].baseHP <= 0;
      if (outcome.playerWon || outcome.playerLost) break;
    }
    return outcome;
  }

 private:
  static constexpr float kStep = 0.02f;
  static constexpr float kHitFrame = 0.3f;
  static constexpr float kFlight = 1.0f;
  static constexpr int kPlayer = 0;
  static constexpr int kEnemy = 1;

  // What changes during a battle: meat in hand, seconds gathered towards the next point, and units
  // sent so far.
  struct SideState : Side {
    float meat = 0;
    float refill = 0;
    int sent = 0;
  };
  // Units are identified by their index in _units, so the dead stay in the list with hp at or
  // below 0 and are skipped.
  struct Unit {
    const ArmyInfo* info;
    int side;
    float x;
    int hp;
    float cooldown = 0;
  };
  // Damage on its way. The target is fixed at the swing, so a hit on a unit that dies in the
  // meantime is lost and does not move on to another.
  struct Hit {
    float at;
    int target;  ///< index into _units, or -1 for the base
    int atk;
    int side;  ///< the attacker's side
  };

  // Fills only the Side part of each state; meat, refill and the sent count keep their zeros.
  LaneModel(const Side& player, const Side& enemy) {
    for (int s : {kPlayer, kEnemy}) {
      static_cast<Side&>(_sides[s]) = s == kPlayer ? player : enemy;
      // Enough meat for the first unit, so it leaves in the first step if the limit allows. The
      // test for an empty rotation has to come first, as front() needs an element.
      if (!_sides[s].rotation.empty()) _sides[s].meat = float(_sides[s].rotation.front()->MeatRequair);
    }
  }

  static float BaseX(int side) { return side == kPlayer ? kPlayerBaseX : kEnemyBaseX; }

  // Both sides send, then every unit acts, then due hits land. As damage comes last, a unit that
  // is alive when the acting starts gets its turn in that step, whichever side it is on.
  void Step(float t) {
    for (int s : {kPlayer, kEnemy}) Send(s);
    for (std::size_t i = 0; i < _units.size(); ++i) Act(i, t);
    // The predicate also applies the damage: a hit that is due strikes and is removed in the same
    // pass, so it counts once.
    std::erase_if(_hits, [&](const Hit& hit) {
      if (hit.at > t) return false;
      if (hit.target < 0) {
        // The sides are 0 and 1, so 1 - side is the opponent.
        _sides[1 - hit.side].baseHP -= hit.atk;
      } else {
        _units[hit.target].hp -= hit.atk;
      }
      return true;
    });
  }

  // Collects meat and sends at most one unit per step. Meat keeps growing while the side waits or
  // after its limit is reached.
  void Send(int s) {
    SideState& side = _sides[s];
    side.refill += kStep;
    if (side.refill >= kRefillSeconds) {
      // Subtracts the interval instead of setting zero, so the fraction beyond it counts towards
      // the next point.
      side.refill -= kRefillSeconds;
      side.meat += 1;
    }
    // Must come before the modulo below, which would divide by zero with an empty rotation.
    if (side.rotation.empty() || side.sent >= side.limit) return;
    // Wraps around the rotation: with five entries and 7 units sent, the next is entry 2.
    const ArmyInfo* next = side.rotation[side.sent % side.rotation.size()];
    // The side saves up for the unit whose turn it is and does not pass on to a cheaper one.
    if (side.meat < float(next->MeatRequair)) return;
    side.meat -= float(next->MeatRequair);
    ++side.sent;
    // The unit starts at its own base with full HP and no cooldown. The list may move in memory
    // here, which is another reason why hits keep indexes and not pointers.
    _units.push_back({next, s, BaseX(s), next->HP});
  }

  // One unit's turn: choose the nearest target, then walk, wait or strike.
  void Act(std::size_t i, float t) {
    // The reference stays valid because this method adds to _hits only, not to _units.
    Unit& unit = _units[i];
    if (unit.hp <= 0) return;
    int target = -1;
    float best = 1e30f;
    for (std::size_t j = 0; j < _units.size(); ++j) {
      const Unit& foe = _units[j];
      if (foe.side == unit.side || foe.hp <= 0) continue;
      const float d = std::abs(foe.x - unit.x);
      // With equal distances the foe later in the list wins.
      if (d <= best) {
        best = d;
        target = static_cast<int>(j);
      }
    }
    const float toBase = std::abs(BaseX(1 - unit.side) - unit.x);
    // The base is chosen with no foe alive, or when it is nearer by more than 0.2. With the base
    // at 1.0, a foe at 1.3 is ignored (1.2 < 1.3), while a foe at 1.1 is still fought first.
    if (target < 0 || toBase + 0.2f < best) {
      target = -1;
      best = toBase;
    }
    // Counts down before the range check, so the cooldown also runs while the unit walks.
    if (unit.cooldown > 0) unit.cooldown -= kStep;
    if (best > unit.info->rageAtk) {
      // The player's units walk towards positive x and the enemy's towards negative x. A speed of
      // 1 covers 0.02 units per step.
      unit.x += (unit.side == kPlayer ? 1.0f : -1.0f) * unit.info->speed * kStep;
      return;
    }
    if (unit.cooldown > 0) return;
    // The threshold lies between the reaches the unit test demands: at most 1 for melee and at
    // least 3 for ranged.
    const bool ranged = unit.info->rageAtk > 2.0f;
    // A melee hit lands 0.3 s after the swing and a shot after 1.3 s, so a shooter can be dead
    // before its shot arrives.
    _hits.push_back({t + kHitFrame + (ranged ? kFlight : 0.0f), target, unit.info->atk, unit.side});
    // With a durationSkill of 1, a melee unit swings every 1.3 s and a ranged unit shoots every
    // 1.0 s.
    unit.cooldown = ranged ? unit.info->durationSkill : kHitFrame + unit.info->durationSkill;
  }

  // Indexed by kPlayer and kEnemy.
  SideState _sides[2];
  std::vector<Unit> _units;
  std::vector<Hit> _hits;
};

// Gives each test the tables after a reset, and fails with the table's name when one does not
// load.
class Content : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before loading, so that changes made by an earlier test cannot reach these checks;
    // TearDown does the same for the tests that follow.
    ResetAll();
    army = ArmyData::Instance();
    evolution = EvolutionData::Instance();
    homes = HomeData::Instance();
    meat = RewardMeatData::Instance();
    sprites = SpriteData::Instance();
    stages = StageData::Instance();
    upgrades = UpgradeData::Instance();
    // A fatal failure in SetUp keeps the test body from running, so the tests use these pointers
    // without checking them again.
    ASSERT_NE(army, nullptr) << "armyData does not load";
    ASSERT_NE(evolution, nullptr) << "EvolutionData does not load";
    ASSERT_NE(homes, nullptr) << "HomeDataObject does not load";
    ASSERT_NE(meat, nullptr) << "RewardMeatData does not load";
    ASSERT_NE(sprites, nullptr) << "SpriteData does not load";
    ASSERT_NE(stages, nullptr) << "StageData does not load";
    ASSERT_NE(upgrades, nullptr) << "UpgradeData does not load";
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() { support::ResetMasterDataTables(); }

  // Usable as the highest age too, because the ages are required to run from 1 without gaps.
  [[nodiscard]] int AgeCount() const { return static_cast<int>(evolution->data.size()); }

  /// The units of an age in table order, which is their unlock and tier order.
  [[nodiscard]] std::vector<const ArmyInfo*> UnitsOfAge(int age) const {
    // Holds pointers into the table and not copies, which Where needs to work out an index.
    std::vector<const ArmyInfo*> units;
    for (const ArmyInfo& info : army->ArmyInfos()) {
      if (info.age == age) units.push_back(&info);
    }
    return units;
  }

  const ArmyData* army = nullptr;
  const EvolutionData* evolution = nullptr;
  const HomeData* homes = nullptr;
  const RewardMeatData* meat = nullptr;
  const SpriteData* sprites = nullptr;
  const StageData* stages = nullptr;
  const UpgradeData* upgrades = nullptr;
};

// Checks both directions: every unit needs a model, and every model needs a unit.
TEST_F(Content, UnitIdentifiersAreUniqueAndEachHasItsModel) {
  std::set<int> seen;
  for (const ArmyInfo& info : army->ArmyInfos()) {
    // insert reports false in second when the id is already in the set.
    EXPECT_TRUE(seen.insert(info.armyID).second) << Where(*army, info) << ": armyID used twice";
    const ArmyModel* model = army->GetModelByID(info.armyID);
    // Fatal, because the model is dereferenced right below.
    ASSERT_NE(model, nullptr) << Where(*army, info) << ": no armyModels row with this id";
    for (const std::string* text : {&model->armyView, &model->armyUI, &model->skinName, &model->skinEnemyName,
                                    &model->animIdle, &model->animRun, &model->animAttack}) {
      EXPECT_FALSE(text->empty()) << "armyData.armyModels id " << model->id << ": empty template, skin or animation";
    }
  }
  for (std::size_t i = 0; i < army->armyModels.size(); ++i) {
    // The reverse check finds a model row left over from a removed unit.
    EXPECT_NE(army->GetInfoByID(army->armyModels[i].id), nullptr)
        << Where("armyData", "armyModels", i) << ": presents a unit that does not exist";
  }
}

TEST_F(Content, AgesAreConsecutiveFromOneEachWithNamePriceBaseAndMeatReward) {
  ASSERT_GE(AgeCount(), 5) << "EvolutionData: fewer than five ages";
  int previousPrice = -1;
  for (std::size_t i = 0; i < evolution->data.size(); ++i) {
    const EvolutionInfo& row = evolution->data[i];
    const std::string where = Where("EvolutionData", "data", i);
    // Row 0 is age 1, row 1 is age 2, and so on; a gap, a duplicate or a swapped pair fails here.
    EXPECT_EQ(row.age, static_cast<int>(i) + 1) << where << ": ages must run 1, 2, 3, ... in order";
    EXPECT_FALSE(row.name.empty()) << where << ": no name";
    if (i == 0) {
      EXPECT_EQ(row.money, 0) << where << ": the starting age costs nothing";
    } else {
      // Strictly greater, so two ages at the same price fail.
      EXPECT_GT(row.money, previousPrice) << where << ": evolving must cost more with every age";
    }
    previousPrice = row.money;

    const auto sameAge = [&row](const auto& r) { return r.age == row.age; };
    // Demanding exactly one catches a missing row as well as a duplicate.
    EXPECT_EQ(std::ranges::count_if(homes->datas, sameAge), 1)
        << "HomeDataObject: needs exactly one row of age " << row.age;
    // Needs its own lambda, since this row type spells its member Age.
    EXPECT_EQ(std::ranges::count_if(meat->datas, [&row](const RewardMeat& r) { return r.Age == row.age; }), 1)
        << "RewardMeatData: needs exactly one row of age " << row.age;
  }
  for (std::size_t i = 0; i < homes->datas.size(); ++i) {
    const HomeData::Data& row = homes->datas[i];
    const std::string where = Where("HomeDataObject", "datas", i);
    // The loop above starts from the ages and would miss a base row whose age does not exist.
    EXPECT_TRUE(row.age >= 1 && row.age <= AgeCount()) << where << ": age " << row.age << " has no EvolutionData row";
    EXPECT_GT(row.baseHP, 0) << where;
    EXPECT_GT(row.baseHPEnemy, 0) << where;
    if (i > 0) {
      EXPECT_GT(row.baseHP, homes->datas[i - 1].baseHP) << where << ": bases must grow with the age";
      EXPECT_GT(row.baseHPEnemy, homes->datas[i - 1].baseHPEnemy) << where << ": bases must grow with the age";
    }
  }
  for (std::size_t i = 0; i < meat->datas.size(); ++i) {
    const std::string where = Where("RewardMeatData", "datas", i);
    EXPECT_GT(meat->datas[i].MeatReward, 0) << where;
    if (i > 0) {
      // Equal rewards in neighbouring rows are allowed here, unlike the base HP above, which must
      // rise.
      EXPECT_GE(meat->datas[i].MeatReward, meat->datas[i - 1].MeatReward) << where;
    }
  }
}

TEST_F(Content, EverySpriteNameARowUsesIsInTheSpriteTable) {
  // Filled from the whole sprite table first, then used to look up the names in the age and base
  // rows.
  std::set<std::string> names;
  for (std::size_t i = 0; i < sprites->sprites.size(); ++i) {
    const std::string where = Where("SpriteData", "sprites", i);
    EXPECT_TRUE(names.insert(sprites->sprites[i].name).second) << where << ": name used twice";
    EXPECT_FALSE(sprites->sprites[i].sprite.empty()) << where << ": no image";
  }
  for (std::size_t i = 0; i < evolution->data.size(); ++i) {
    EXPECT_TRUE(names.contains(evolution->data[i].sprite))
        << Where("EvolutionData", "data", i) << ": sprite \"" << evolution->data[i].sprite << "\" is not in SpriteData";
  }
  for (std::size_t i = 0; i < homes->datas.size(); ++i) {
    EXPECT_TRUE(names.contains(homes->datas[i].sprite))
        << Where("HomeDataObject", "datas", i) << ": sprite \"" << homes->datas[i].sprite << "\" is not in SpriteData";
  }
}

TEST_F(Content, EachAgeHasAMeleeARangedAndAHeavyUnitInUnlockOrder) {
  for (int age = 1; age <= AgeCount(); ++age) {
    const auto units = UnitsOfAge(age);
    // Fatal, as the three units are taken by index below.
    ASSERT_EQ(units.size(), 3u) << "armyData: age " << age << " needs three units";
    for (std::size_t k = 0; k < units.size(); ++k) {
      // The level must match the position in the table, since UnitsOfAge keeps table order and
      // other checks read that order as the tier.
      EXPECT_EQ(units[k]->level, static_cast<int>(k) + 1) << Where(*army, *units[k]) << ": levels run 1, 2, 3";
    }
    const ArmyInfo& melee = *units[0];
    const ArmyInfo& ranged = *units[1];
    const ArmyInfo& heavy = *units[2];
    EXPECT_EQ(melee.moneyUpgrade, 0) << Where(*army, melee) << ": the first unit is open from the start of the age";
    EXPECT_GT(ranged.moneyUpgrade, 0) << Where(*army, ranged);
    EXPECT_GT(heavy.moneyUpgrade, ranged.moneyUpgrade) << Where(*army, heavy);
    // This limit and the one for ranged units lie on either side of the 2.0 at which LaneModel
    // tells melee from ranged.
    EXPECT_LE(melee.rageAtk, 1.0f) << Where(*army, melee) << ": a melee unit fights at arm's length";
    EXPECT_GE(ranged.rageAtk, 3.0f) << Where(*army, ranged) << ": a ranged unit shoots from behind the front";
    EXPECT_GT(heavy.HP, std::max(melee.HP, ranged.HP)) << Where(*army, heavy) << ": the heavy is the toughest";
    EXPECT_GT(heavy.MeatRequair, std::max(melee.MeatRequair, ranged.MeatRequair)) << Where(*army, heavy);
  }
  // A unit of an unknown age would be in none of the groups checked above, so the whole list is
  // searched for one.
  for (const ArmyInfo& info : army->ArmyInfos()) {
    EXPECT_TRUE(info.age >= 1 && info.age <= AgeCount()) << Where(*army, info) << ": age without an EvolutionData row";
  }
}

TEST_F(Content, UnitsGrowStrongerAndDearerWithTheAge) {
  // Starts at 2 because each age is compared with the one before it, tier by tier.
  for (int age = 2; age <= AgeCount(); ++age) {
    const auto before = UnitsOfAge(age - 1);
    const auto now = UnitsOfAge(age);
    // Fatal, so that the index k is valid in both lists.
    ASSERT_EQ(before.size(), now.size());
    for (std::size_t k = 0; k < now.size(); ++k) {
      const std::string where = Where(*army, *now[k]);
      EXPECT_GT(now[k]->HP, before[k]->HP) << where << ": HP must rise with the age";
      EXPECT_GT(now[k]->atk, before[k]->atk) << where << ": atk must rise with the age";
      EXPECT_GE(now[k]->MeatRequair, before[k]->MeatRequair) << where << ": meat cost must not fall with the age";
      EXPECT_GE(now[k]->moneyUpgrade, before[k]->moneyUpgrade) << where << ": unlock price must not fall";
      // Strength bought per point of meat rises, so that evolving pays even though meat refills no faster.
      const auto value = [](const ArmyInfo& u) { return float(u.HP) * float(u.atk) / float(u.MeatRequair); };
      // A unit of 100 HP and 10 atk for 2 meat scores 500. If the next age's unit costs 4 meat,
      // its HP times atk must exceed 2000.
      EXPECT_GT(value(*now[k]), value(*before[k])) << where << ": HP x atk per meat must rise with the age";
    }
  }
}

TEST_F(Content, UnitNumbersFitTheLane) {
  // 16 units, so speed must lie between 0.4 and about 2.67 and reach must stay below 8. The meat
  // limit follows from the refill: 60 s at 3 s per point allows a price of up to 20.
  const float lane = kEnemyBaseX - kPlayerBaseX;
  for (const ArmyInfo& info : army->ArmyInfos()) {
    const std::string where = Where(*army, info);
    EXPECT_FALSE(info.name.empty()) << where;
    EXPECT_FALSE(info.sound.empty()) << where;
    EXPECT_GT(info.HP, 0) << where;
    EXPECT_GT(info.atk, 0) << where;
    // Crossing the lane takes between about 6 and 40 seconds.
    EXPECT_TRUE(info.speed >= lane / 40 && info.speed <= lane / 6) << where << ": speed " << info.speed;
    EXPECT_TRUE(info.rageAtk > 0 && info.rageAtk < lane / 2) << where << ": rageAtk " << info.rageAtk;
    // Shots start every durationSkill seconds; shorter than the attack's hit frame would waste them.
    EXPECT_TRUE(info.durationSkill >= 0.5f && info.durationSkill <= 3.0f)
        << where << ": durationSkill " << info.durationSkill;
    // Affordable within a minute of refill without food upgrades.
    EXPECT_TRUE(info.MeatRequair >= 1 && static_cast<float>(info.MeatRequair) * kRefillSeconds <= 60)
        << where << ": MeatRequair " << info.MeatRequair;
  }
}

// Checks each stage on its own first, then against the stage before it.
TEST_F(Content, StagesRiseThroughTheCycleAndNameTheUnitsOfTheirAge) {
  ASSERT_GE(stages->CountStage(), 15) << "StageData: fewer than 15 stages";
  std::set<int> agesPlayed;
  for (std::size_t i = 0; i < stages->data.size(); ++i) {
    const StageInfo& stage = stages->data[i];
    const std::string where = Where("StageData", "data", i) + " (Stage " + std::to_string(stage.Stage) + ")";
    EXPECT_EQ(stage.Stage, static_cast<int>(i) + 1) << where << ": stages are numbered in order of play";
    EXPECT_TRUE(stage.Age >= 1 && stage.Age <= AgeCount()) << where << ": Age " << stage.Age << " does not exist";
    EXPECT_TRUE(stage.Level >= 1 && stage.Level <= kBotLevels) << where << ": no bot of Level " << stage.Level;
    EXPECT_GT(stage.Count, 0) << where;
    EXPECT_GT(stage.Reward, 0) << where;
    agesPlayed.insert(stage.Age);

    const auto ids = stage.ParseArmyIDs();
    // Fatal, because ids is dereferenced from here on.
    ASSERT_TRUE(ids.has_value()) << where << ": ArmyIDs \"" << stage.ArmyIDs << "\" is not a list of numbers";
    // Tier k of the bot is the k-th unit of the enemy's age, so the list is a prefix of that age's units.
    const auto ageUnits = UnitsOfAge(stage.Age);
    // Keeps the index k below within the age's units.
    ASSERT_LE(ids->size(), ageUnits.size()) << where << ": more unit kinds than the age has";
    for (std::size_t k = 0; k < ids->size(); ++k) {
      EXPECT_NE(army->GetInfoByID((*ids)[k]), nullptr) << where << ": unit " << (*ids)[k] << " is not in armyData";
      // The order matters as well as the content: for an age with units a, b, c the lists a, then
      // a b, then a b c pass, but a c fails at tier 2.
      EXPECT_EQ((*ids)[k], ageUnits[k]->armyID)
          << where << ": tier " << k + 1 << " must be the age's unit " << ageUnits[k]->armyID;
    }

    // The first stage has nothing to be compared with.
    if (i == 0) continue;
    const StageInfo& previous = stages->data[i - 1];
    EXPECT_GE(stage.Age, previous.Age) << where << ": the enemy's age must not fall";
    EXPECT_GE(stage.Level, previous.Level) << where << ": the bot level must not fall";
    EXPECT_GE(stage.Count, previous.Count) << where << ": the unit count must not fall";
    // Only the reward must rise at every stage; age, bot level and unit count may stay the same.
    EXPECT_GT(stage.Reward, previous.Reward) << where << ": the reward must rise";
    // A new age may start again with fewer unit kinds, so the mix is compared only within one age.
    if (stage.Age == previous.Age) {
      EXPECT_GE(ids->size(), previous.ParseArmyIDs().value_or(std::vector<int>{}).size())
          << where << ": the unit mix must not shrink within an age";
    }
  }
  // Each age was checked to lie between 1 and AgeCount, so a set of that size contains every age.
  EXPECT_EQ(static_cast<int>(agesPlayed.size()), AgeCount()) << "StageData: every age should be met in the cycle";
}

TEST_F(Content, UpgradeTracksHaveTenLevelsAndNeverRefillFasterThanOncePerSecond) {
  ASSERT_GE(upgrades->UpgradeInfoList.size(), 10u) << "UpgradeData: fewer than ten levels";
  for (std::size_t i = 0; i < upgrades->UpgradeInfoList.size(); ++i) {
    const UpgradeInfo& row = upgrades->UpgradeInfoList[i];
    const std::string where = Where("UpgradeData", "UpgradeInfoList", i);
    EXPECT_EQ(row.level, static_cast<int>(i) + 1) << where << ": levels run 1, 2, 3, ... in order";
    // meatRecovery is taken off the 3 s interval, so it may reach 2.0 at most.
    EXPECT_GE(kRefillSeconds - row.meatRecovery, 1.0f) << where << ": refill interval below 1 s";
    EXPECT_GT(row.moneyMeatRecovery, 0) << where;
    EXPECT_GT(row.moneyHeathBase, 0) << where;
    // The first level is compared with zero, so it must already bring an improvement.
    const float previousRecovery = i == 0 ? 0.0f : upgrades->UpgradeInfoList[i - 1].meatRecovery;
    const int previousHeath = i == 0 ? 0 : upgrades->UpgradeInfoList[i - 1].heathBase;
    EXPECT_GT(row.meatRecovery, previousRecovery) << where << ": each food level must refill faster";
    EXPECT_GT(row.heathBase, previousHeath) << where << ": heathBase is the level's total and must rise";
    if (i > 0) {
      // Prices of both tracks must rise strictly from level to level.
      EXPECT_GT(row.moneyMeatRecovery, upgrades->UpgradeInfoList[i - 1].moneyMeatRecovery) << where;
      EXPECT_GT(row.moneyHeathBase, upgrades->UpgradeInfoList[i - 1].moneyHeathBase) << where;
    }
  }
}

TEST_F(Content, EarlyStagesAreWonBySendingUnitsAndLostBySendingNothing) {
  // The stages of the first age, played by a fresh player who unlocks every unit the coins of the
  // stages won so far pay for, and keeps sending them in the order melee, melee, ranged, melee, heavy.
  const auto ageUnits = UnitsOfAge(1);
  ASSERT_EQ(ageUnits.size(), 3u);
  // Coins earned before the current stage, so the first stage is played with none.
  int coins = 0;
  // Advances together with i and so counts the stages of age 1 at the start of the table; the loop
  // ends at the first stage of another age.
  int early = 0;
  for (std::size_t i = 0; i < stages->data.size() && stages->data[i].Age == 1; ++i, ++early) {
    const StageInfo& stage = stages->data[i];
    const std::string where = Where("StageData", "data", i) + " (Stage " + std::to_string(stage.Stage) + ")";
    // A limit of 1 << 30 is out of reach within the time played, so only meat holds the player
    // back.
    LaneModel::Side player{{}, 1 << 30, homes->GetHPByAge(1, Team::Character)};
    for (std::size_t level : {0, 0, 1, 0, 2}) {
      // With no coins only the free melee unit qualifies, which leaves a rotation of three melee
      // entries for the first stage.
      if (ageUnits[level]->moneyUpgrade <= coins) player.rotation.push_back(ageUnits[level]);
    }
    LaneModel::Side enemy{{}, stage.Count, homes->GetHPByAge(stage.Age, Team::Enemy)};
    for (int id : stage.ParseArmyIDs().value_or(std::vector<int>{})) enemy.rotation.push_back(army->GetInfoByID(id));
    ASSERT_FALSE(enemy.rotation.empty()) << where;
    // Run reads the units without a null check, so an unknown id has to stop the test here.
    ASSERT_TRUE(std::ranges::none_of(enemy.rotation, [](const ArmyInfo* u) { return u == nullptr; })) << where;

    const auto sending = LaneModel::Run(player, enemy, 300);
    EXPECT_TRUE(sending.playerWon) << where << ": a player who keeps sending units "
                                   << (sending.playerLost ? "loses" : "does not win") << " after " << sending.seconds
                                   << " s";
    // With an empty rotation the player sends nothing, while the base HP is still the full value
    // because Run worked on a copy.
    player.rotation.clear();
    const auto idle = LaneModel::Run(player, enemy, 240);
    EXPECT_TRUE(idle.playerLost) << where << ": a player who sends nothing is not beaten within 4 minutes";
    // Added after both battles, so a stage's reward can unlock units from the next stage on.
    coins += stage.Reward;
  }
  // Also catches a table that does not begin with age 1: the loop would not run at all and early
  // would stay 0.
  EXPECT_GE(early, 3) << "StageData: the first age should have a few stages to learn on";
}

}  // namespace
}  // namespace game
