#pragma once
// Everything that can be hit in a battle: a unit (`Army`) or a base (`Home`).
#include <memory>
#include <string>

#include "engine/base/delegate.h"
#include "engine/base/delegate_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/model/bindable.h"
#include "game/model/model.h"

namespace game {

class Army;

/// A model with hit points. Views find their model by `id`; HP listeners (HP bars, the base's HP
/// text) hear every change of `Hp`.
class Charactor : public Model {
  // Next to the destroyed flag: a unit checking its target every frame reads both.
  bool _isBase = false;

 public:
  /// A hit callback; it receives the attacker.
  using HurtAction = engine::Delegate<void(std::shared_ptr<Army>)>;

  /// A fresh model with a new runtime id (`Helper::GetUID()`).
  Charactor();

  /// Unique runtime id.
  int id = 0;
  /// Display name, copied from the configuration row.
  std::string name;
  /// The scene object showing this model now (set by the view's set-up); empty once destroyed.
  engine::WeakRef<engine::GameObject> View;
  /// Called after every hit with the attacker.
  engine::DelegateList<void(std::shared_ptr<Army>)> onBehurt;

  /// Current hit points. Assigning a value (`Hp() = 5`) keeps the bindings and notifies them.
  [[nodiscard]] Bindable<int>& Hp() { return _Hp; }
  [[nodiscard]] const Bindable<int>& Hp() const { return _Hp; }

  /// Applies one hit by `army`; nothing here (units and bases override it).
  virtual void CauseDamage(std::shared_ptr<Army> army);

  /// Whether this model is a base (`Home`); fixed at construction, read for every unit each frame.
  [[nodiscard]] bool IsBase() const { return _isBase; }

 protected:
  /// A fresh model that is a base or not (for `Home`).
  explicit Charactor(bool isBase);

  /// The common part of a hit: nothing when HP is already 0 or less, or without an attacker;
  /// otherwise HP -= the attacker's `atk` (it may go below 0) and `onBehurt` is called with the
  /// attacker. True when this hit brought the HP to 0 or below.
  bool TakeHit(const std::shared_ptr<Army>& attacker);

 private:
  Bindable<int> _Hp;
};

}  // namespace game
