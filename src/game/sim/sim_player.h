#pragma once
// The simulator's scripted player: presses the battle screen's spawn buttons like a person would.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "game/sim/sim_options.h"

namespace engine {
class GameObject;
class HeadlessDriver;
}  // namespace engine

namespace game {

class BtnArmyController;

/// Looks at the spawn buttons of the battle screen and clicks them through the pointer dispatcher
/// at the centre of their screen rects, by its policy. Its own random numbers (for the random
/// policy) come from a generator of its own, so the game's numbers do not depend on the policy.
class SimPlayer {
 public:
  SimPlayer(SimPolicy policy, std::uint64_t seed);

  /// One look at the screen, once a frame during a battle: presses the button its policy wants,
  /// if it is affordable. Returns the number of presses that reached a button (0 or 1).
  int Act();

  /// Clicks the centre of the element's screen rect; true when the click reached that element.
  static bool Tap(engine::GameObject* element);
  /// Whether a click at the centre of the element's screen rect would reach it now (it is shown,
  /// on the screen, fully grown and nothing covers it).
  [[nodiscard]] static bool CanTap(engine::GameObject* element);
  /// The centre of the element's screen rect.
  [[nodiscard]] static engine::Vector2 CentreOf(engine::GameObject* element);
  /// Runs frames until a click would reach the element (at most `maxSeconds` unscaled), then taps
  /// it; true when the tap reached it.
  static bool TapWhenReady(engine::HeadlessDriver& driver, engine::GameObject* element, double maxSeconds);
  /// The first live object named `name`: under `root` (itself included, shown or not), or in the
  /// whole world when `root` is null.
  [[nodiscard]] static engine::GameObject* Find(const std::string& name, engine::GameObject* root = nullptr);

 private:
  struct Choice {
    engine::GameObject* button;
    int price;
    bool affordable;
  };
  /// The shown spawn buttons, in screen order.
  [[nodiscard]] std::vector<Choice> Buttons();

  SimPolicy _policy;
  std::mt19937_64 _random;
  /// The battle screen's button row, found once (a scene search every frame would cost more than
  /// the battle).
  engine::WeakRef<BtnArmyController> _controller;
};

}  // namespace game
