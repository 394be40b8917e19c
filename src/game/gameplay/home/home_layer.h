#pragma once
// The building picture of a base for one age, with the points units spawn at and aim for.
#include "engine/async/routine.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/material.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

/// One template per age, instantiated as a child of its base. Both images flash white when the
/// base is hit.
class HomeLayer : public engine::Component {
 public:
  /// Seconds of game time of each half of a flash blink.
  static constexpr double kFlashStep = 0.05;
  /// Blinks per hit.
  static constexpr int kFlashCount = 3;

  /// The two images of the building.
  engine::WeakRef<engine::Image> layer1;
  engine::WeakRef<engine::Image> layer2;
  /// Its x is where this side's units are placed when spawned.
  engine::Transform* spanPos = nullptr;
  /// The point units walk to and shoot at when they target this base.
  engine::Transform* center = nullptr;
  /// Their y values bound the vertical spread of spawned units.
  engine::Transform* startPoint = nullptr;
  engine::Transform* endPoint = nullptr;
  /// The images' own materials, captured when the layer is created.
  engine::Material matLayer1 = engine::Material::Default;
  engine::Material matLayer2 = engine::Material::Default;

  /// Starts a white flash on both images; each ends on its stored material.
  void EffectBeHurt();
  /// Three times: white, wait 0.05 s, `originMaterial`, wait 0.05 s (game time).
  engine::Routine EffectLayer(engine::WeakRef<engine::Image> image, engine::Material originMaterial);

 protected:
  /// Stores the images' materials.
  void Awake() override;
};

}  // namespace game
