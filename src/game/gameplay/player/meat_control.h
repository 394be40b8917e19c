#pragma once
// The battle screen's meat counter and refill bar.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

/// Shows `MeatVM`'s amount as text and its progress on a slider.
class MeatControl : public engine::Component {
 public:
  /// Shows `amount`.
  engine::WeakRef<engine::Text> meatCount;
  /// Shows `progress`.
  engine::WeakRef<engine::Slider> meatSlider;

  /// Sets the slider.
  void MeatProgress(float progress) const;

 protected:
  /// Binds the text and the slider to the meat.
  void Start() override;
  void OnDestroy() override;

 private:
  bool _bound = false;
};

}  // namespace game
