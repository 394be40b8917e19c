/*
 * Runs one base through a battle: it holds the Home model, the building and the views of its
 * side's units. Start makes the model before any set-up writes HP to it, then binds to the model
 * and to ArmyVM. Changes to the player's values lead back through the set-up methods to
 * ApplySetUp, while added and removed units arrive in OnBind and move views out of and into the
 * pool. The end of a game rebuilds the base and empties the field.
 */
#include "game/gameplay/home/home_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/common/event_manager.h"
#include "game/common/game_setting.h"
#include "game/common/helper.h"
#include "game/common/pool_manager.h"
#include "game/common/request_manager.h"
#include "game/gameplay/army/army_view.h"
#include "game/gameplay/home/home_layer.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/home_data.h"
#include "game/masterdata/upgrade_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/player.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

// Each helper builds the same object-and-method pair on every call, so OnDestroy can name a
// binding made earlier without having stored it.
engine::Delegate<void(std::any)> EndGameHandler(HomeManager* self) { return {self, &HomeManager::OnEndGame}; }
ArmyVM::Action BindHandler(HomeManager* self) { return {self, &HomeManager::OnBind}; }
engine::Delegate<void(int)> HpHandler(HomeManager* self) { return {self, &HomeManager::OnChangeHP}; }
engine::Delegate<void(std::shared_ptr<Army>)> HurtHandler(HomeManager* self) { return {self, &HomeManager::OnBehurt}; }
engine::Delegate<void(int)> CharacterSetUp(HomeManager* self) { return {self, &HomeManager::SetUpBaseCharacter}; }
engine::Delegate<void(int)> EnemySetUp(HomeManager* self) { return {self, &HomeManager::SetUpBaseEnememy}; }

int BaseHP(int age, Team team) {
  const HomeData* table = HomeData::Instance();
  return table ? table->GetHPByAge(age, team) : 0;
}

}  // namespace

engine::Transform* HomeManager::center() const {
  HomeLayer* layer = homeLayer.get();
  return layer ? layer->center : nullptr;
}

void HomeManager::Awake() { EventManager::Resgister(EventID::OnEndGame, EndGameHandler(this)); }

void HomeManager::Start() {
  home = std::make_shared<Home>();
  home->team = team;
  home->View = gameObject();
  if (team == Team::Character) {
    SetUpCharacter();
  } else {
    SetUpEnemy();
  }
  home->Hp().OnBind(HpHandler(this));
  home->onBehurt.Add(HurtHandler(this));
  // The handler was bound after the set-up wrote the HP, so the text and bar are filled by hand
  // once.
  OnChangeHP(home->Hp().Value());
  HomeVM::Instance().AddModel(home);
  ArmyVM::Instance().OnBind(BindHandler(this));
  _subscribed = true;
}

void HomeManager::OnDestroy() {
  EventManager::UnResgister(EventID::OnEndGame, EndGameHandler(this));
  // A base destroyed before Start finished has only its Awake registration to undo; its model may
  // not exist yet.
  if (!_subscribed) return;
  ArmyVM::Instance().Unbind(BindHandler(this));
  HomeVM::Instance().RemoveModel(home);
  home->Hp().UnBind(HpHandler(this));
  home->onBehurt.Remove(HurtHandler(this));
  if (auto player = PlayerVM::Instance().Player()) {
    player->Age().UnBind(CharacterSetUp(this));
    player->HpBaseUpgrade().UnBind(CharacterSetUp(this));
    player->Research().UnBind(CharacterSetUp(this));
    player->levelMapCurrent().UnBind(EnemySetUp(this));
  }
}

void HomeManager::SetUpCharacter() {
  if (auto player = PlayerVM::Instance().Player()) {
    player->Age().OnBind(CharacterSetUp(this));
    player->HpBaseUpgrade().OnBind(CharacterSetUp(this));
    player->Research().OnBind(CharacterSetUp(this));
  }
  SetUpBaseCharacter(0);
}

void HomeManager::SetUpBaseCharacter(int /*i*/) {
  auto player = PlayerVM::Instance().Player();
  const int age = player ? player->Age().Value() : 1;
  const UpgradeData* upgrades = UpgradeData::Instance();
  const UpgradeInfo* info = upgrades && player ? upgrades->GetInfoByLevel(player->HpBaseUpgrade().Value()) : nullptr;
  const int base = BaseHP(age, team);
  const int bonus = info ? info->heathBase : 0;
  // Research scales the table HP and the upgrade bonus together: a ResearchBaseHp of 2 at 5
  // percent each gives a factor of 1.1, so 100 + 20 becomes 132. Without a player, the base counts
  // as age 1 with no bonus and no research.
  const int research = (player ? player->ResearchBaseHp() : 0) * GameSetting::Instance().researchBasePercent;
  const float factor = 1.0f + static_cast<float>(research) / 100.0f;
  // Nearest integer, halves to the even neighbour (the default rounding mode).
  const int hp = static_cast<int>(std::nearbyint(factor * static_cast<float>(base + bonus)));
  ApplySetUp(hp, age);
}

void HomeManager::SetUpEnemy() {
  if (auto player = PlayerVM::Instance().Player()) player->levelMapCurrent().OnBind(EnemySetUp(this));
  SetUpBaseEnememy(0);
}

void HomeManager::SetUpBaseEnememy(int /*levelMap*/) {
  // The age is requested anew on each call, so a change of map level acts only as the trigger.
  const int age = RequestManager::RequestData<int>(RequestID::GetEnemyCurAge);
  ApplySetUp(BaseHP(age, team), age);
}

void HomeManager::ApplySetUp(int hp, int age) {
  home->Hp() = hp;
  maxHP = hp;
  // Writing the HP can reach OnChangeHP while maxHP still holds the old value (200 over an old
  // 100, say), so the bar is set to full after both are updated.
  if (auto* slider = hpSlider.get()) slider->SetValue(1.0f);
  // The old layer goes before the age is checked. An age without a template therefore leaves the
  // new HP but no building: center() returns null and new units are placed at the base's own
  // position.
  if (HomeLayer* old = homeLayer.get()) engine::GameObject::Destroy(old->gameObject());
  homeLayer = nullptr;
  if (age < 1 || age > static_cast<int>(homeLayers.size()) || !homeLayers[static_cast<std::size_t>(age - 1)]) {
    engine::Log::Error("HomeManager: no layer template for age " + std::to_string(age));
    return;
  }
  engine::GameObject* layer = homeLayers[static_cast<std::size_t>(age - 1)]->Instantiate(gameObject());
  homeLayer = layer ? layer->GetComponent<HomeLayer>() : nullptr;
}

void HomeManager::OnChangeHP(int hp) const {
  if (auto* text = txtHp.get()) text->SetText(Helper::ToAbbreviateNumber(hp));
  if (auto* slider = hpSlider.get())
    slider->SetValue(maxHP != 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.0f);
}

void HomeManager::OnBehurt(const std::shared_ptr<Army>& /*army*/) const {
  if (HomeLayer* layer = homeLayer.get()) layer->EffectBeHurt();
}

void HomeManager::OnBind(std::shared_ptr<Army> army, BindingStatus status) {
  // Both bases listen to the same ArmyVM, so each must ignore the other side's units.
  if (!army || army->team != team) return;
  if (status == BindingStatus::Add) {
    AddArmy(army);
  } else {
    DestroyArmy(std::move(army));
  }
}

void HomeManager::AddArmy(const std::shared_ptr<Army>& army) {
  const ArmyData* table = ArmyData::Instance();
  ArmyView* view = table ? table->CreateArmyViewWithPool(army->armyID) : nullptr;
  if (!view) {
    engine::Log::Error("HomeManager: no view for unit " + std::to_string(army->armyID));
    return;
  }
  view->SetUp(army);
  engine::Transform* t = view->transform();
  engine::Vector3 scale = t->LocalScale();
  if (team == Team::Character) {
    view->ChageCharactor();
    // Built from the absolute value because a pooled view may come back with either sign; simply
    // negating x would turn a reused view the wrong way.
    scale.x = -std::fabs(scale.x);
  } else {
    view->ChangeEnemy();
    scale.x = std::fabs(scale.x);
  }
  t->SetLocalScale(scale);
  t->SetPosition(GetRandomPos());
  armyViews.emplace_back(view);
}

void HomeManager::DestroyArmy(std::shared_ptr<Army> army) {
  auto it = std::find_if(armyViews.begin(), armyViews.end(), [&](const engine::WeakRef<ArmyView>& v) {
    // Matches the single unit by id, since armyID is shared by its whole kind and only selects the
    // template. Views already destroyed are skipped.
    return v && v->charactor && v->charactor->id == army->id;
  });
  if (it == armyViews.end()) return;
  // Read before the erase, which invalidates the iterator.
  ArmyView* view = it->get();
  armyViews.erase(it);
  const ArmyData* table = ArmyData::Instance();
  const engine::Prefab* prefab = table ? table->ArmyViewTemplate(army->armyID) : nullptr;
  auto* pool = PoolManager::Instance();
  if (pool && prefab) pool->DeSpawn(prefab, view->gameObject());
}

engine::Vector3 HomeManager::GetRandomPos() const {
  HomeLayer* layer = homeLayer.get();
  if (!layer || !layer->spanPos || !layer->startPoint || !layer->endPoint) return transform()->Position();
  const float a = layer->startPoint->Position().y;
  const float b = layer->endPoint->Position().y;
  // The two markers may be given in either order. With the standard layout y falls between 0.6 and
  // 0.2 below an unscaled base.
  return {layer->spanPos->Position().x, engine::Random::Range(std::min(a, b), std::max(a, b)), 0.0f};
}

void HomeManager::OnEndGame(const std::any& /*obj*/) {
  for (auto& view : armyViews)
    if (view) engine::GameObject::Destroy(view->gameObject());
  // The handler is registered in Awake but the model is made in Start, so the event can arrive
  // while there is nothing to rebuild.
  if (home) {
    if (team == Team::Character) {
      SetUpBaseCharacter(0);
    } else {
      SetUpBaseEnememy(0);
    }
  }
  // Emptied before ArmyVM is cleared, so a removal reported back to this base finds no view and
  // does not try to despawn a destroyed one.
  armyViews.clear();
  if (auto* pool = PoolManager::Instance()) pool->DestroyAll();
  ArmyVM::Instance().Clear();
}

}  // namespace game
