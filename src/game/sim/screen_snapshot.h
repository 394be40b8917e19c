#pragma once
// What a person sees of the game at one moment, reduced to what a play script reports: the full
// screen, the popups shown, the player's coins and gems and the map number on the currency bar.
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ScreenSnapshot {
  /// login (the start scene or its loading screen), home, battle, shop, upgrade or research;
  /// empty while none of them is shown.
  std::string screen;
  /// Identifiers of the popups shown, in the popup manager's order.
  std::vector<std::string> popups;
  /// The player's coins and gems; unset without the currency bar.
  std::optional<int> coins, gems;
  /// The number on the currency bar's map label; unset without the bar or a number on it.
  std::optional<int> map;

  /// The state of the game now.
  [[nodiscard]] static ScreenSnapshot Take();
  /// One line per change since `before`: "screen NAME", "closed ID", "popup ID", "coins N",
  /// "gems N", "map N" (a value that went away prints nothing).
  [[nodiscard]] std::vector<std::string> ChangesSince(const ScreenSnapshot& before) const;
  /// Takes the screen and the numbers from `before` where this snapshot has none, so a frame
  /// between two screens (or without a player) reports nothing and nothing twice.
  void KeepMissingFrom(const ScreenSnapshot& before);
  /// Whether the popup with that identifier is shown.
  [[nodiscard]] bool Shows(const std::string& popup) const;
};

}  // namespace game
