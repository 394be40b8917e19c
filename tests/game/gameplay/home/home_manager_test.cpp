// The bases in the real scene: HP from the tables, upgrades and research, the enemy base of the
// stage, the one OnStopGame per battle, unit views of each side, hit flash and the rebuild at the end.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/event_manager.h"
#include "game/common/helper.h"
#include "game/common/pool_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/home/home_layer.h"
#include "game/gameplay/home/home_manager.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/home_data.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "support/gameplay_fixture.h"

namespace {

using game::Army;
using game::ArmyVM;
using game::EventID;
using game::Team;

// The table record is dereferenced unchecked, so armyID must exist in ArmyData. Each call makes a
// new Army, so two units of the same kind and side are still different models, which the removal
// test below relies on.
std::shared_ptr<Army> Unit(int armyID, Team team) {
  return std::make_shared<Army>(*game::ArmyData::Instance()->GetInfoByID(armyID), team);
}

int BaseHP(int age, Team team) { return game::HomeData::Instance()->GetHPByAge(age, team); }

// Counts the OnStopGame events and remembers which side the last one named, so a test can tell a
// single end of battle from a repeated one.
class HomeTest : public support::GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    BootOffline();
    // The payload must hold a Team: std::any_cast throws std::bad_any_cast on anything else,
    // including an empty any. An emitter of OnStopGame therefore has to pass the side that fell.
    game::EventManager::Resgister(EventID::OnStopGame, {this, "count", [this](std::any obj) {
                                                          ++stops;
                                                          fallen = std::any_cast<Team>(obj);
                                                        }});
  }
  int stops = 0;
  Team fallen = Team::None;
};

TEST_F(HomeTest, BothBasesStartAtTheirTableHPWithTheLayerOfTheirAge) {
  EXPECT_EQ(home(Team::Character).Hp().Value(), BaseHP(1, Team::Character));
  const int enemyAge = game::StageData::Instance()->GetStage(0)->Age;
  EXPECT_EQ(home(Team::Enemy).Hp().Value(), BaseHP(enemyAge, Team::Enemy));
  EXPECT_EQ(game::HomeVM::Instance().GetModels().size(), 2u);
  for (Team team : {Team::Character, Team::Enemy}) {
    game::HomeManager& b = base(team);
    EXPECT_EQ(b.maxHP, home(team).Hp().Value());
    EXPECT_FLOAT_EQ(b.hpSlider->Value(), 1.0f);
    ASSERT_NE(b.center(), nullptr);
    // The age is checked through the name of the layer object, so renaming the layers breaks this
    // test and the two rebuild tests below.
    EXPECT_EQ(b.homeLayer->gameObject()->Name(),
              "HomeLayer_Age" + std::to_string(team == Team::Character ? 1 : enemyAge));
  }
  EXPECT_LT(base(Team::Character).center()->Position().x, base(Team::Enemy).center()->Position().x);
}

TEST_F(HomeTest, ABaseHitFor150At100HPShowsMinus50AndStopsTheBattleOnce) {
  StartBattle();
  game::HomeManager& own = base(Team::Character);
  // Both the maximum and the current HP are set by hand, so the expected numbers do not depend on
  // the tables: 100 - 150 = -50.
  own.maxHP = 100;
  home(Team::Character).Hp() = 100;
  auto attacker = Unit(1, Team::Enemy);
  attacker->atk = 150;
  home(Team::Character).CauseDamage(attacker);
  home(Team::Character).CauseDamage(attacker);  // same frame: ignored
  Frames(1);
  home(Team::Character).CauseDamage(attacker);  // later: ignored
  // The HP is not clamped at zero. Had the two later hits counted, it would have gone on to -200
  // and then -350.
  EXPECT_EQ(home(Team::Character).Hp().Value(), -50);
  EXPECT_EQ(own.txtHp->text(), "-50");
  // -50 of 100 would be a fraction of -0.5, but the slider stops at its lower end while the text
  // keeps the negative number.
  EXPECT_FLOAT_EQ(own.hpSlider->Value(), 0.0f);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(fallen, Team::Character);
}

TEST_F(HomeTest, TheEnemyBaseFallsOnceAndStandsRebuiltForTheNextStage) {
  StartBattle();
  home(Team::Enemy).Hp() = 10;
  auto attacker = Unit(1, Team::Character);
  attacker->atk = 150;
  // The first hit takes the base from 10 to -140 and fells it. The rebuild happens inside that
  // call, so the other two hits already strike the new base and cost it 2 x 150 = 300.
  for (int i = 0; i < 3; ++i) home(Team::Enemy).CauseDamage(attacker);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(fallen, Team::Enemy);
  // The win raised the map level, which rebuilt the base at full HP behind the result popup; the
  // stray hits after the fall reach the rebuilt base but cannot end the finished battle again.
  const int nextAge = game::StageData::Instance()->GetStage(1)->Age;
  EXPECT_EQ(base(Team::Enemy).maxHP, BaseHP(nextAge, Team::Enemy));
  EXPECT_EQ(home(Team::Enemy).Hp().Value(), BaseHP(nextAge, Team::Enemy) - 300);
}

// The upgrade is added before the research percentage is applied. Level 2 at age 2 gives 1000 +
// 200 = 1200; research 3 makes that 1260 (+5 %) and research 6 makes it 1320 (+10 %). The last row
// is 1700 raised by 5 %, which is 1785.
TEST_F(HomeTest, UpgradesAndResearchRebuildThePlayersBaseAtOnce) {
  struct Case {
    int age, hpBaseUpgrade, research, hp;
  };
  // Age 2 (1000), base-HP level 2 (+200), research 6 (2 base researches, +10 %): 1320.
  const Case cases[] = {{1, 0, 0, 600}, {1, 1, 0, 700}, {2, 2, 6, 1320}, {2, 2, 3, 1260}, {3, 0, 5, 1785}};
  game::HomeManager& own = base(Team::Character);
  for (const Case& c : cases) {
    // No frame runs between these assignments and the checks, so the rebuild has to happen
    // synchronously when a value changes. The checks come after the third assignment, once age,
    // upgrade and research all belong to the same row.
    player().Age() = c.age;
    player().HpBaseUpgrade() = c.hpBaseUpgrade;
    player().Research() = c.research;
    SCOPED_TRACE(c.hp);
    EXPECT_EQ(home(Team::Character).Hp().Value(), c.hp);
    EXPECT_EQ(own.maxHP, c.hp);
    EXPECT_EQ(own.txtHp->text(), game::Helper::ToAbbreviateNumber(c.hp));
    EXPECT_EQ(own.homeLayer->gameObject()->Name(), "HomeLayer_Age" + std::to_string(c.age));
  }
  Frames(1);  // replaced layers are gone at the end of the frame
  // Passing true counts inactive children as well, so an old layer that was merely hidden instead
  // of destroyed would fail here.
  EXPECT_EQ(own.gameObject()->GetComponentsInChildren<game::HomeLayer>(true).size(), 1u);
}

TEST_F(HomeTest, RaisingTheMapLevelRebuildsTheEnemyBaseForTheNextStage) {
  const auto* stages = game::StageData::Instance();
  // The loop deliberately runs one past the last stage: with N stages it also tries level N.
  // GetStage must still return a stage there, because its result is dereferenced at once.
  for (int level = 0; level < stages->CountStage() + 1; ++level) {
    player().levelMapCurrent() = level;
    const int age = stages->GetStage(level)->Age;
    EXPECT_EQ(home(Team::Enemy).Hp().Value(), BaseHP(age, Team::Enemy)) << level;
    EXPECT_EQ(base(Team::Enemy).homeLayer->gameObject()->Name(), "HomeLayer_Age" + std::to_string(age));
  }
}

TEST_F(HomeTest, EachSideSpawnsItsViewsMirroredOnItsSpawnLine) {
  StartBattle();
  // Removes whatever the start of the battle has already fielded, so the view counts below cover
  // just the units added here.
  ArmyVM::Instance().Clear();
  for (Team team : {Team::Character, Team::Enemy}) {
    auto army = Unit(1, team);
    ArmyVM::Instance().AddModel(army);
    game::HomeManager& b = base(team);
    ASSERT_EQ(b.armyViews.size(), 1u);
    game::ArmyView* view = b.armyViews.front().get();
    EXPECT_EQ(view->charactor, army);
    // The link goes both ways: the view knows its model, and the model's View points back at the
    // view's object.
    EXPECT_EQ(army->View.get(), view->gameObject());
    const float sx = view->transform()->LocalScale().x;
    EXPECT_EQ(team == Team::Character, sx < 0) << "player units face right by a negative x scale";
    const engine::Vector3 p = view->transform()->Position();
    EXPECT_FLOAT_EQ(p.x, b.homeLayer->spanPos->Position().x);
    // The x is fixed, but the y may be anywhere between the two points. Taking min and max avoids
    // assuming which of them is the higher one.
    const float a = b.homeLayer->startPoint->Position().y, c = b.homeLayer->endPoint->Position().y;
    EXPECT_GE(p.y, std::min(a, c));
    EXPECT_LE(p.y, std::max(a, c));
  }
  EXPECT_EQ(base(Team::Enemy).armyViews.size(), 1u);  // the other side's units are ignored
}

TEST_F(HomeTest, ADeadUnitsViewGoesBackToThePoolAndUnknownRemovalsDoNothing) {
  StartBattle();
  ArmyVM::Instance().Clear();
  auto army = Unit(1, Team::Character);
  ArmyVM::Instance().AddModel(army);
  // The raw pointer is taken before the removal, since the view leaves armyViews then. It can
  // still be read afterwards because the object is pooled, not destroyed.
  engine::GameObject* viewObject = base(Team::Character).armyViews.front()->gameObject();
  // Same kind and side as the fielded unit, so matching by armyID instead of by model would
  // wrongly drop the other unit's view.
  auto stranger = Unit(1, Team::Character);
  ArmyVM::Instance().RemoveModel(stranger);  // never spawned
  EXPECT_EQ(base(Team::Character).armyViews.size(), 1u);
  ArmyVM::Instance().RemoveModel(army);
  EXPECT_TRUE(base(Team::Character).armyViews.empty());
  EXPECT_FALSE(viewObject->ActiveSelf());
  EXPECT_EQ(viewObject->transform()->Parent(), game::PoolManager::Instance()->transform());
}

TEST_F(HomeTest, AHitFlashesBothImagesThreeTimesAndEndsOnTheirMaterials) {
  // This reference is good only while the base keeps its current layer. The hit must therefore not
  // fell the base, which would rebuild it with another layer.
  game::HomeLayer& layer = *base(Team::Enemy).homeLayer;
  auto attacker = Unit(1, Team::Character);
  home(Team::Enemy).CauseDamage(attacker);
  EXPECT_EQ(layer.layer1->GetMaterial(), engine::Material::FlatWhite);
  EXPECT_EQ(layer.layer2->GetMaterial(), engine::Material::FlatWhite);
  int whiteFrames = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (layer.layer1->GetMaterial() == engine::Material::FlatWhite) ++whiteFrames;
  }
  EXPECT_EQ(layer.layer1->GetMaterial(), layer.matLayer1);
  EXPECT_EQ(layer.layer2->GetMaterial(), layer.matLayer2);
  // The two bounds accept 4 to 14 white frames out of the 30, which separates a blinking image
  // from one that stays white or never flashes again.
  EXPECT_GT(whiteFrames, 3);  // about half of the 0.3 s
  EXPECT_LT(whiteFrames, 15);
}

TEST_F(HomeTest, TheEndOfABattleClearsTheFieldAndRebuildsAtFullHP) {
  StartBattle();
  ArmyVM::Instance().Clear();
  ArmyVM::Instance().AddModel(Unit(1, Team::Character));
  ArmyVM::Instance().AddModel(Unit(1, Team::Enemy));
  // Low, different values on the two sides, so that full HP after the event can only come from the
  // rebuild.
  home(Team::Character).Hp() = 5;
  home(Team::Enemy).Hp() = 7;
  game::EventManager::Emit(EventID::OnEndGame);
  EXPECT_TRUE(ArmyVM::Instance().GetModels().empty());
  EXPECT_TRUE(base(Team::Character).armyViews.empty());
  EXPECT_TRUE(base(Team::Enemy).armyViews.empty());
  EXPECT_EQ(home(Team::Character).Hp().Value(), base(Team::Character).maxHP);
  EXPECT_EQ(home(Team::Enemy).Hp().Value(), base(Team::Enemy).maxHP);
  Frames(1);
  // Searches the world's object list and not just armyViews, so a view that its base has forgotten
  // but that is still alive is caught. The frame before it lets pending destruction finish.
  EXPECT_TRUE(
      engine::World::Get().Objects().end() ==
      std::find_if(engine::World::Get().Objects().begin(), engine::World::Get().Objects().end(),
                   [](engine::GameObject* o) { return o->GetComponent<game::ArmyView>() && !o->IsDestroyed(); }));
}

}  // namespace
