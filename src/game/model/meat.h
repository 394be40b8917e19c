#pragma once
// The battle's food: meat points available and the growth of the next point.
#include "game/model/bindable.h"
#include "game/model/model.h"

namespace game {

/// The meat of the current battle, held by `MeatVM`. Writing `amount()` or `progress()` with `=`
/// copies the value into the existing observable, so its listeners hear the change.
class Meat : public Model {
 public:
  Meat() = default;

  /// Meat points available (0 at creation).
  [[nodiscard]] Bindable<int>& amount() { return _amount; }
  [[nodiscard]] const Bindable<int>& amount() const { return _amount; }
  /// How far the next point has grown, 0 to 1 (0 at creation).
  [[nodiscard]] Bindable<float>& progress() { return _progress; }
  [[nodiscard]] const Bindable<float>& progress() const { return _progress; }

 private:
  Bindable<int> _amount{0};
  Bindable<float> _progress{0.0f};
};

}  // namespace game
