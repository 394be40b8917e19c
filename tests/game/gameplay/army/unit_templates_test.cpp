// The unit view templates: one per unit kind of the table, with the parts the battle relies on.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/io/resources.h"
#include "engine/ui/slider.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/hp_bar_helper.h"
#include "game/gameplay/army/unit_templates.h"
#include "game/gameplay/skill/skill_melee_comba.h"
#include "game/gameplay/skill/skill_ranged_combat_arow.h"
#include "game/gameplay/skill/skill_ranged_combat_bullet.h"
#include "game/gameplay/skill/skill_ranged_combat_laze.h"
#include "game/gameplay/statemachine/fsmc_army_event.h"
#include "game/gameplay/statemachine/state_atk.h"
#include "game/gameplay/statemachine/state_event.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/masterdata/army_data.h"
#include "support/engine_fixture.h"

namespace {

using support::EngineTest;

// Walks the unit table, loads the prefab that each row names, instantiates it and checks the copy
// for the components, animations and skins that the row refers to. The fixture registers the
// templates first, because the lookup through Resources has to find the very prefab that
// UnitTemplate returns. SkillKind turns the skill of each copy into a word, and the words gathered
// over the loop show that the table as a whole covers five kinds of attack. A separate test makes
// the same lookup for the HP bar template.
std::string SkillKind(const game::SkillBase* skill) {
  if (dynamic_cast<const game::SkillMeleeComba*>(skill)) return "melee";
  if (dynamic_cast<const game::SkillRangedCombatArow*>(skill)) return "arrow";
  if (dynamic_cast<const game::SkillRangedCombatBullet*>(skill)) return "bullet";
  if (dynamic_cast<const game::SkillRangedCombatLaze*>(skill)) return "beam";
  // Asked after the three narrower ranged kinds, so a skill that matches one of them and this
  // class too gets the narrower name.
  if (dynamic_cast<const game::SkillRangedCombat*>(skill)) return "curve";
  return "none";
}

class UnitTemplates : public EngineTest {
 protected:
  // gtest builds a new fixture for each test, so the registration runs again before each body,
  // once the engine base is constructed.
  UnitTemplates() { game::RegisterUnitTemplates(); }
};

TEST_F(UnitTemplates, EveryUnitKindHasACompleteViewTemplate) {
  const game::ArmyData* table = game::ArmyData::Instance();
  ASSERT_NE(table, nullptr);
  std::set<std::string> kinds;
  for (const game::ArmyModel& model : table->armyModels) {
    SCOPED_TRACE(model.armyView);
    const engine::Prefab* prefab = engine::Resources::LoadPrefab(model.armyView);
    ASSERT_NE(prefab, nullptr);
    // Compares addresses: both lookups must lead to one shared prefab, not to two equal ones.
    EXPECT_EQ(prefab, game::UnitTemplate(model.armyView));
    engine::GameObject* copy = prefab->Instantiate();
    auto* view = copy->GetComponent<game::ArmyView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->skill, nullptr);
    // The skill must point at the view of this copy; a pointer left on another instance would make
    // the unit act for the wrong view.
    EXPECT_EQ(view->skill->mySelf, view);
    EXPECT_NE(view->effectDead, nullptr);
    EXPECT_NE(view->barHelper, nullptr);
    // The casts bring four pointer types to one base so that they fit in a single list. A missing
    // component stays null through the cast and is still caught.
    for (const auto* part : {static_cast<const engine::Component*>(copy->GetComponent<game::StateMove>()),
                             static_cast<const engine::Component*>(copy->GetComponent<game::StateAtk>()),
                             static_cast<const engine::Component*>(copy->GetComponent<game::StateEvent>()),
                             static_cast<const engine::Component*>(copy->GetComponent<game::FSMCArmyEvent>())})
      EXPECT_NE(part, nullptr);
    EXPECT_TRUE(copy->GetComponent<engine::StateGraphOwner>()->IsRunning());

    // The hit frame comes before the pause between attacks ends, so every attack lands.
    const auto& data = view->skeletonAnimation->SkeletonDataAsset();
    ASSERT_NE(data, nullptr);
    const auto* attack = data->FindAnimation(model.animAttack);
    ASSERT_NE(attack, nullptr);
    ASSERT_FALSE(attack->events.empty());
    EXPECT_EQ(attack->events.front().name, "attack");
    EXPECT_LT(attack->events.front().time, table->GetInfoByID(model.id)->durationSkill);
    EXPECT_NE(data->FindAnimation(model.animIdle), nullptr);
    EXPECT_NE(data->FindAnimation(model.animRun), nullptr);
    EXPECT_NE(data->FindSkin(model.skinName), nullptr);
    EXPECT_NE(data->FindSkin(model.skinEnemyName), nullptr);
    // The set drops repeats, so several melee rows count once. A "none" would stay in it as an
    // extra element and fail the comparison below.
    kinds.insert(SkillKind(view->skill));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"melee", "curve", "arrow", "bullet", "beam"}));
}

TEST_F(UnitTemplates, TheHpBarTemplateIsASlider) {
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(game::HPBarHelper::kTemplateName);
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* bar = prefab->Instantiate();
  EXPECT_NE(bar->GetComponent<engine::Slider>(), nullptr);
}

}  // namespace
