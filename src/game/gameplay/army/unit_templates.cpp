/*
 * Builds the unit, projectile, effect and HP bar templates in code and registers them with
 * engine::Resources. RegisterUnitTemplates fills the Units map from kUnits; the builder stored in
 * each prefab calls BuildUnit, which adds the components and wires them to one another, with
 * AddSkill choosing the skill from the row's attack. The prefabs live in function-local statics,
 * since the registry and the skills are given raw pointers to them. The unit row is looked up when
 * a builder runs, not at registration, so ArmyData must be available by then.
 */
#include "game/gameplay/army/unit_templates.h"

#include <map>
#include <memory>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/io/resources.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/line.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/army/hp_bar_helper.h"
#include "game/gameplay/skill/skill_melee_comba.h"
#include "game/gameplay/skill/skill_ranged_combat_arow.h"
#include "game/gameplay/skill/skill_ranged_combat_bullet.h"
#include "game/gameplay/skill/skill_ranged_combat_laze.h"
#include "game/gameplay/statemachine/fsmc_army_event.h"
#include "game/gameplay/statemachine/state_atk.h"
#include "game/gameplay/statemachine/state_event.h"
#include "game/gameplay/statemachine/state_move.h"
#include "game/gameplay/statemachine/unit_state_graph.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/unit_skeletons.h"

namespace game {
namespace {

// Selects the skill component in AddSkill and AddRanged. Curve uses SkillRangedCombat itself,
// while Arrow and Bullet use more specific components held through the same pointer type.
enum class Attack { Melee, Curve, Arrow, Bullet, Beam };

/// What each unit kind fights with. `speed` is the skill's projectile speed: flights per second
/// for curves and arrows, world units per second for bullets.
struct UnitContent {
  const char* view;
  Attack attack;
  // Read only by AddRanged, so the melee and beam rows leave it at the default.
  float speed = 1;
};

// Fighters and heavies swing; the ranged unit of each age shoots, with a weapon of its age.
constexpr UnitContent kUnits[] = {
    {"Army/Clubman", Attack::Melee},
    {"Army/Slinger", Attack::Curve, 1.25f},
    {"Army/MammothRider", Attack::Melee},
    {"Army/Spearman", Attack::Melee},
    {"Army/Archer", Attack::Arrow, 1.0f},
    {"Army/Chariot", Attack::Melee},
    {"Army/Swordsman", Attack::Melee},
    {"Army/Crossbowman", Attack::Arrow, 1.5f},
    {"Army/Knight", Attack::Melee},
    {"Army/Halberdier", Attack::Melee},
    {"Army/Musketeer", Attack::Bullet, 14.0f},
    {"Army/Cuirassier", Attack::Melee},
    {"Army/RiotTrooper", Attack::Melee},
    {"Army/Rifleman", Attack::Beam},
    {"Army/Tank", Attack::Melee},
};

// Figures face -x in their own space (the enemy's way); the player's units are mirrored by their
// base. Where shots leave the unit and where its swing shows, in front of it:
constexpr engine::Vector3 kShootPoint{-0.35f, 0.6f, 0};
constexpr engine::Vector3 kSwingPoint{-0.5f, 0.4f, 0};

// A pooled template of a plain visual: an inactive root, activated by the pool when handed out.
engine::GameObject* BuildFx(const char* name, engine::GameObject* parent, float size) {
  engine::GameObject* fx = engine::GameObject::Create(name, parent);
  fx->transform()->SetLocalScale({size, size, 1});
  fx->SetActive(false);
  return fx;
}

// One prefab per visual, shared by the units. Skills and views store the addresses of these
// members, so the struct must stay in one place for as long as any unit exists.
struct FxTemplates {
  engine::Prefab stone{"Army/Fx/Stone", [](engine::GameObject* p) { return BuildFx("Stone", p, 0.25f); }};
  engine::Prefab arrow{"Army/Fx/Arrow", [](engine::GameObject* p) { return BuildFx("Arrow", p, 0.4f); }};
  engine::Prefab bullet{"Army/Fx/Bullet", [](engine::GameObject* p) { return BuildFx("Bullet", p, 0.12f); }};
  engine::Prefab impact{"Army/Fx/Impact", [](engine::GameObject* p) { return BuildFx("Impact", p, 0.5f); }};
  engine::Prefab spark{"Army/Fx/Spark", [](engine::GameObject* p) { return BuildFx("Spark", p, 0.5f); }};
  engine::Prefab dead{"Army/Fx/Dead", [](engine::GameObject* p) { return BuildFx("Dead", p, 1.0f); }};
};

// The templates are constructed on first use, which may be a registration or a unit build, and
// keep their addresses afterwards.
FxTemplates& Fx() {
  static FxTemplates fx;
  return fx;
}

// The HP bar: a slider whose fill stretches with the value, parented by each unit to the "UI" object.
engine::GameObject* BuildHpBar(engine::GameObject* parent) {
  engine::GameObject* bar = engine::GameObject::Create("HPBar", parent);
  engine::RectTransform::Ensure(bar)->SetSizeDelta({0.8f, 0.1f});
  auto* slider = bar->AddComponent<engine::Slider>();
  engine::GameObject* fill = engine::GameObject::Create("Fill", bar);
  engine::RectTransform* fillRect = engine::RectTransform::Ensure(fill);
  fill->AddComponent<engine::Image>()->SetColor(engine::Color::Green());
  slider->SetFillRect(fillRect);
  return bar;
}

// A single prefab created on first call; its address stays valid for the registry, which receives
// it as a pointer.
engine::Prefab& HpBarTemplate() {
  static engine::Prefab prefab(HPBarHelper::kTemplateName, BuildHpBar);
  return prefab;
}

// Finds the table row by its armyView text. The result points into the table and is not owned by
// the caller; it is null when there is no table or no matching row.
const ArmyModel* ModelOf(const std::string& view) {
  const ArmyData* table = ArmyData::Instance();
  if (table == nullptr) return nullptr;
  for (const ArmyModel& model : table->armyModels)
    if (model.armyView == view) return &model;
  return nullptr;
}

engine::GameObject* ChildAt(const char* name, engine::GameObject* parent, engine::Vector3 local) {
  engine::GameObject* child = engine::GameObject::Create(name, parent);
  child->transform()->SetLocalPosition(local);
  return child;
}

// Handles the three projectile attacks and returns null for Melee and Beam, which AddSkill deals
// with itself. The settings common to the three, the impact effect and the speed, are applied once
// after the switch.
SkillRangedCombat* AddRanged(const UnitContent& unit, engine::GameObject* root) {
  SkillRangedCombat* skill = nullptr;
  switch (unit.attack) {
    case Attack::Curve:
      skill = root->AddComponent<SkillRangedCombat>();
      skill->projectileTemplate = &Fx().stone;
      break;
    case Attack::Arrow:
      skill = root->AddComponent<SkillRangedCombatArow>();
      skill->projectileTemplate = &Fx().arrow;
      break;
    case Attack::Bullet:
      skill = root->AddComponent<SkillRangedCombatBullet>();
      skill->projectileTemplate = &Fx().bullet;
      break;
    default: break;
  }
  if (skill != nullptr) {
    skill->effectDead = &Fx().impact;
    skill->speed = unit.speed;
  }
  return skill;
}

// Adds exactly one skill component plus the child objects it needs. The caller still has to set
// mySelf, because the view is not passed in here.
SkillBase* AddSkill(const UnitContent& unit, engine::GameObject* root) {
  if (unit.attack == Attack::Melee) {
    auto* melee = root->AddComponent<SkillMeleeComba>();
    engine::GameObject* effect = ChildAt("EffectAttack", root, kSwingPoint);
    // The swing visual starts hidden, so a freshly built unit does not show an attack.
    effect->SetActive(false);
    melee->effectAttack = effect;
    return melee;
  }
  // Created after the melee branch has returned, so only shooting units carry this child.
  engine::GameObject* shootPoint = ChildAt("ShootPoint", root, kShootPoint);
  if (unit.attack == Attack::Beam) {
    auto* beam = root->AddComponent<SkillRangedCombatLaze>();
    engine::GameObject* line = engine::GameObject::Create("Laze", root);
    auto* laze = line->AddComponent<engine::Line>();
    laze->SetWidth(0.06f);
    laze->SetColor(engine::Color::Red());
    line->SetActive(false);
    beam->laze = laze;
    // A beam has no pooled projectile; the shoot point object fills both roles, and the line built
    // above is the visible shot.
    beam->projectileObject = shootPoint;
    beam->shootPoint = shootPoint;
    beam->effectDead = &Fx().spark;
    return beam;
  }
  SkillRangedCombat* ranged = AddRanged(unit, root);
  // Only Curve, Arrow and Bullet get this far and AddRanged has a case for each, so the pointer is
  // set. A new Attack value needs a case there or its own branch above.
  ranged->shootPoint = shootPoint;
  return ranged;
}

// One unit view: the body and its hit feedback, the skill, the HP bar, the behaviour and, last,
// the graph owner (its start state's action calls the components before it).
engine::GameObject* BuildUnit(const UnitContent& unit, engine::GameObject* parent) {
  const std::string view = unit.view;
  // Drops the folder part for the object name: in "Army/Clubman" the slash is at index 4, so
  // substr(5) gives "Clubman". A name without a slash is kept whole, because npos + 1 wraps to 0.
  engine::GameObject* root = engine::GameObject::Create(view.substr(view.find('/') + 1), parent);
  const ArmyModel* model = ModelOf(view);
  // A missing row is logged but does not stop the build; the skeleton component is then created
  // with a null argument.
  if (model == nullptr) engine::Log::Error("UnitTemplates: no unit row shows \"" + view + "\"");

  auto* armyView = root->AddComponent<ArmyView>();
  armyView->skeletonAnimation = root->AddComponent<engine::SkeletonAnimation>(
      model != nullptr ? UnitSkeletons::For(*model) : nullptr);
  root->AddComponent<engine::SkeletonRenderer>();
  armyView->effectDead = &Fx().dead;

  SkillBase* skill = AddSkill(unit, root);
  // View and skill point at each other, so both links are set once both components exist.
  skill->mySelf = armyView;
  armyView->skill = skill;
  armyView->barHelper = root->AddComponent<HPBarHelper>(0.0f, 1.0f);

  auto* move = root->AddComponent<StateMove>();
  auto* atk = root->AddComponent<StateAtk>();
  auto* watch = root->AddComponent<StateEvent>();
  auto* gameEnd = root->AddComponent<FSMCArmyEvent>();
  auto* owner = root->AddComponent<engine::StateGraphOwner>(UnitStateGraph::Shared());
  // The links are filled in only after all the components have been added, because the behaviours
  // need the owner and the owner is created last. A component therefore cannot count on these
  // fields while it is being added.
  move->army = armyView;
  move->owner = owner;
  atk->army = armyView;
  atk->stateMove = move;
  atk->owner = owner;
  watch->armyView = armyView;
  watch->stateMove = move;
  watch->owner = owner;
  gameEnd->owner = owner;
  // Points at the blackboard inside this unit's own owner component, so it is valid only as long
  // as that owner is.
  gameEnd->blackboard = &owner->blackboard();
  return root;
}

// Owns the unit prefabs, keyed by view name. They are held through unique_ptr, and the raw
// pointers handed out remain valid because entries are never removed.
std::map<std::string, std::unique_ptr<engine::Prefab>>& Units() {
  static std::map<std::string, std::unique_ptr<engine::Prefab>> units;
  return units;
}

}  // namespace

void RegisterUnitTemplates() {
  auto& units = Units();
  if (units.empty()) {
    // The builder captures the row by reference, which works because kUnits has static storage; a
    // row from a temporary list would dangle by the time the builder ran.
    for (const UnitContent& unit : kUnits)
      units.emplace(unit.view, std::make_unique<engine::Prefab>(
                                   unit.view, [&unit](engine::GameObject* parent) { return BuildUnit(unit, parent); }));
  }
  // Runs on repeated calls too, but with the same names and the same pointers, since the map is
  // filled only while it is empty.
  for (auto& [name, prefab] : units) engine::Resources::RegisterPrefab(name, prefab.get());
  FxTemplates& fx = Fx();
  for (engine::Prefab* prefab : {&fx.stone, &fx.arrow, &fx.bullet, &fx.impact, &fx.spark, &fx.dead})
    engine::Resources::RegisterPrefab(prefab->Name(), prefab);
  engine::Resources::RegisterPrefab(HPBarHelper::kTemplateName, &HpBarTemplate());
}

// Looks in the local map rather than in the resource registry, so it returns null for every name
// until RegisterUnitTemplates has run.
const engine::Prefab* UnitTemplate(const std::string& armyView) {
  auto it = Units().find(armyView);
  return it != Units().end() ? it->second.get() : nullptr;
}

// Reads kUnits instead of the map, which gives the table's order rather than alphabetical order
// and also works before registration.
std::vector<std::string> UnitTemplateNames() {
  std::vector<std::string> names;
  for (const UnitContent& unit : kUnits) names.emplace_back(unit.view);
  return names;
}

}  // namespace game
