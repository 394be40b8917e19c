#pragma once
// The generic view of a model that can be hit: binds the model, its HP bar and its hit feedback.
#include <memory>

#include "engine/base/delegate.h"
#include "engine/base/delegate_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/gameplay/army/hp_bar_helper.h"
#include "game/model/army.h"
#include "game/model/charactor.h"

namespace game {

/// The scene component showing a `Charactor` model of type `T`. `SetUp` binds a model: it becomes
/// the model's `View`, the HP bar takes its HP as maximum and value and follows every HP change,
/// and the model's hit notices reach `OnBeHurt`. Disabling the view unbinds the HP listener.
template <class T>
class CharactorView : public engine::Component {
 public:
  CharactorView() = default;

  /// The model shown, or null.
  std::shared_ptr<T> charactor;
  /// The unit's HP bar, may be null.
  HPBarHelper* barHelper = nullptr;
  /// Called with the attacker after every hit on the shown model.
  engine::DelegateList<void(std::shared_ptr<Army>)> onBehurt;

  /// The model's current HP; 0 without a model.
  [[nodiscard]] int HP() const { return charactor ? charactor->Hp().Value() : 0; }

  /// Binds a model (see the class comment).
  virtual void SetUp(std::shared_ptr<T> model) {
    if (charactor && charactor != model) Unbind();
    charactor = std::move(model);
    if (!charactor) return;
    charactor->View = gameObject();
    if (barHelper) {
      barHelper->SetMaxValue(static_cast<float>(charactor->Hp().Value()));
      barHelper->SetValue(static_cast<float>(charactor->Hp().Value()));
    }
    charactor->Hp().UnBind(SetHPHandler());  // a view set up twice listens once
    charactor->Hp().OnBind(SetHPHandler());
    charactor->onBehurt.Remove(OnBeHurtHandler());
    charactor->onBehurt.Add(OnBeHurtHandler());
  }

  /// Shows `hp` on the bar.
  void SetHP(int hp) {
    if (barHelper) barHelper->SetValue(static_cast<float>(hp));
  }

  /// Hit feedback: calls this view's own `onBehurt` subscribers with the attacker.
  virtual void OnBeHurt(std::shared_ptr<Army> army) {
    if (!onBehurt.Empty()) onBehurt.Invoke(army);
  }

 protected:
  void OnDisable() override {
    if (charactor) charactor->Hp().UnBind(SetHPHandler());
  }

 private:
  engine::Delegate<void(int)> SetHPHandler() { return {this, &CharactorView::SetHP}; }
  // Through the virtual slot, so a subclass's feedback runs.
  engine::Delegate<void(std::shared_ptr<Army>)> OnBeHurtHandler() {
    return {this, "CharactorView::OnBeHurt", [this](std::shared_ptr<Army> attacker) { OnBeHurt(std::move(attacker)); }};
  }
  void Unbind() {
    charactor->Hp().UnBind(SetHPHandler());
    charactor->onBehurt.Remove(OnBeHurtHandler());
  }
};

}  // namespace game
