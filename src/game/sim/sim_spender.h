#pragma once
// The simulator's shopper: between battles spends coins on the upgrade screen and gems on the
// research screen, pressing the real buttons like a person would.
#include <string>

#include "engine/base/result.h"

namespace engine {
class GameObject;
class HeadlessDriver;
}  // namespace engine

namespace game {

class Player;

/// One purchase with coins on the upgrade screen.
enum class SimPurchase {
  None,    ///< nothing affordable
  Age,     ///< the next age
  Unit,    ///< the next locked unit of the age
  Food,    ///< the next food level
  BaseHP,  ///< the next base-HP level
};

/// Spends by the sensible policy: evolve when the next age is affordable, else unlock the next
/// locked unit when affordable, else the cheaper of the next food and base-HP levels when
/// affordable; again while anything is affordable. Gems go to research while they pay for one.
/// Every purchase is a click through the pointer dispatcher on the screen's own button, after
/// waiting for the screen to take clicks (slides, popups and interface locks in between), and
/// is checked against the player's progress afterwards.
class SimSpender {
 public:
  /// Longest unscaled wait for one screen step.
  static constexpr double kStepSeconds = 30.0;

  explicit SimSpender(engine::HeadlessDriver& driver) : _driver(driver) {}

  /// What the sensible policy buys next with the player's coins now.
  [[nodiscard]] static SimPurchase Choose(const Player& player);
  /// The purchase's name for messages ("age", "unit", "food", "base HP").
  [[nodiscard]] static const char* Name(SimPurchase purchase);

  /// From the home screen: opens the upgrade screen when something there is affordable and buys
  /// until nothing is, then the research screen while the gems pay for a research; ends on the
  /// home screen. Yields the purchases made, or where it got stuck.
  engine::Result<int> Spend();

 private:
  /// Taps the home button `button`, waits until the screen `screen` takes clicks on its back button.
  engine::GameObject* Open(const char* button, const char* screen);
  /// Taps the screen's back button and waits until the home screen takes clicks again.
  bool Back(engine::GameObject* screen);
  /// One purchase on the open upgrade screen; fails with what went wrong.
  engine::Result<bool> Buy(engine::GameObject* screen, SimPurchase purchase);
  /// Taps continue on the evolution popup once its animation lets it, and waits for it to close.
  bool CloseEvolutionPopup(engine::GameObject* screen);
  /// Taps the screen's tab `tab` and waits until `button` takes clicks.
  bool ShowPage(engine::GameObject* screen, const char* tab, engine::GameObject* button);
  /// The unlock button of the first locked unit row.
  engine::GameObject* NextUnlockButton(engine::GameObject* screen);
  /// Buys researches on the open research screen while the gems pay for one.
  engine::Result<int> Research(engine::GameObject* screen);
  bool TapWhenReady(engine::GameObject* element);

  engine::HeadlessDriver& _driver;
};

}  // namespace game
