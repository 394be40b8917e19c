/*
 * Gives a unit a slider that trails it through the scene. Awake makes or accepts the slider,
 * enabling and disabling show and park it, and each physics step moves it to the unit's position.
 * Everything hangs on `hpBar`: while it is null, range changes go to the stored fields, which
 * Awake copies into the slider it makes, and the other steps do nothing.
 */
#include "game/gameplay/army/hp_bar_helper.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/ui/slider.h"

namespace game {
namespace {

engine::GameObject* FindTagged(const std::string& tag) {
  for (engine::GameObject* object : engine::World::Get().Objects())
    if (!object->IsDestroyed() && object->Tag() == tag) return object;
  return nullptr;
}

}  // namespace

float HPBarHelper::minValue() const { return hpBar ? hpBar->MinValue() : _minValue; }

void HPBarHelper::SetMinValue(float value) {
  if (hpBar) hpBar->SetMinValue(value);
  else _minValue = value;
}

float HPBarHelper::maxValue() const { return hpBar ? hpBar->MaxValue() : _maxValue; }

void HPBarHelper::SetMaxValue(float value) {
  if (hpBar) hpBar->SetMaxValue(value);
  else _maxValue = value;
}

float HPBarHelper::Value() const { return hpBar ? hpBar->Value() : 0.0f; }

// Without a bar the value is dropped, not kept for Awake as the range is.
void HPBarHelper::SetValue(float value) const {
  if (hpBar) hpBar->SetValue(value);
}

void HPBarHelper::Awake() {
  // A slider set beforehand keeps its own range and scale.
  if (hpBar) return;
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(kTemplateName);
  if (prefab == nullptr) {
    engine::Log::Error(std::string("HPBarHelper: no template \"") + kTemplateName + "\"");
    return;
  }
  engine::GameObject* bar = prefab->Instantiate(FindTagged(kParentTag));
  if (bar == nullptr) return;
  engine::Slider* slider = bar->GetComponentInChildren<engine::Slider>(true);
  if (slider == nullptr) {
    engine::Log::Error(std::string("HPBarHelper: template \"") + kTemplateName + "\" has no slider");
    // `hpBar` is still null here, so OnDestroy would never remove this copy.
    engine::GameObject::Destroy(bar);
    return;
  }
  bar->SetActive(false);
  slider->SetMaxValue(_maxValue);
  slider->SetMinValue(_minValue);
  bar->transform()->SetLocalScale(transform()->LocalScale());
  hpBar = slider;
}

void HPBarHelper::OnEnable() {
  if (hpBar) hpBar->gameObject()->SetActive(true);
}

void HPBarHelper::OnDisable() {
  if (!hpBar) return;
  hpBar->gameObject()->SetActive(false);
  hpBar->transform()->SetPosition({kHiddenPosition, kHiddenPosition, kHiddenPosition});
  // Forces the next Follow to place the bar. A unit disabled and enabled again at (3, 0, 0) still
  // equals `placedAt_`, so otherwise its bar would stay at (100, 100, 100).
  placed_ = false;
}

void HPBarHelper::OnDestroy() {
  if (hpBar) engine::GameObject::Destroy(hpBar->gameObject());
}

void HPBarHelper::FixedUpdate() { Follow(); }

void HPBarHelper::Follow() {
  engine::Slider* bar = hpBar.get();
  if (bar == nullptr) return;
  if (followed_.get() != bar) {
    followed_ = bar;
    barTransform_ = bar->transform();
    // `placedAt_` describes the previous slider, so the new one must be moved even if the unit
    // stood still.
    placed_ = false;
  }
  const engine::Vector3 at = transform()->Position();
  if (placed_ && at == placedAt_) return;  // a unit standing in a fight leaves its bar where it is
  barTransform_->SetPosition(at);
  placedAt_ = at;
  placed_ = true;
}

}  // namespace game
