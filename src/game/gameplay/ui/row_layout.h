#pragma once
// Lines up the children of a UI element in one centred row, like a horizontal layout group.
#include "engine/core/component.h"

namespace game {

/// Every frame places the active children (those not being destroyed) side by side, `spacing`
/// pixels apart centre to centre, the row centred on the element.
class RowLayout : public engine::Component {
 public:
  explicit RowLayout(float gap = 0) : spacing(gap) {}

  /// Distance between the centres of two neighbours.
  float spacing = 0;

  /// Places the children now.
  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

}  // namespace game
